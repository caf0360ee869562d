/*
 * Turns the game's bracket markup into the HTML subset a QLabel draws, or into bare text. Both
 * conversions run through one scanner, walk(), which hands out literal text and recognised tags in
 * source order, so they agree on what counts as a tag. The HTML side keeps a stack of open
 * elements to keep its output well nested even when the markup isn't. RichLabel stores the markup
 * and gives QLabel the converted HTML.
 */
#include "ui/kit/rich_label.h"

#include <QColor>

#include <vector>

namespace sy::ui {

namespace {

enum class Open { Color, Center };

QString escape_html(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\n':
            // HTML treats a raw newline as a space, so the break has to be written out.
            out += "<br/>";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Walks the markup; on_text gets plain runs, on_tag the recognised tags.
template <class TextFn, class TagFn> void walk(const QString& src, TextFn on_text, TagFn on_tag) {
    qsizetype i = 0;
    QString run;
    while (i < src.size()) {
        if (src[i] == '[') {
            const qsizetype close = src.indexOf(']', i + 1);
            // Without a closing bracket indexOf gives -1, and the '[' falls through to be kept as
            // text.
            if (close > i) {
                const QString tag = src.mid(i + 1, close - i - 1);
                if (tag == "lb") {
                    run += '[';
                    i = close + 1;
                    continue;
                }
                if (tag == "rb") {
                    run += ']';
                    i = close + 1;
                    continue;
                }
                if (tag.startsWith("color=") || tag == "/color" || tag == "center" || tag == "/center") {
                    // Text gathered so far must go out before the tag, or it would land inside the
                    // new element.
                    if (!run.isEmpty()) on_text(run);
                    run.clear();
                    on_tag(tag);
                    i = close + 1;
                    continue;
                }
            }
        }
        // After an unknown tag only its '[' is taken as text and the scan resumes one character
        // on, so in "[x[color=red]" the colour tag is still found.
        run += src[i];
        ++i;
    }
    if (!run.isEmpty()) on_text(run);
}

} // namespace

QColor markup_color(const QString& written_in) {
    const QString written = written_in.trimmed();
    if (written.startsWith('#')) {
        const QString hex = written.mid(1);
        bool ok = false;
        const uint v = hex.toUInt(&ok, 16);
        if (!ok) return {};
        // Times 17 doubles a hex digit: "#f80" gives 255, 136, 0.
        auto nib = [&](int shift) { return int((v >> shift) & 0xF) * 17; };
        // The digit count picks the layout, as the number loses leading zeros: "0f0" and "0000f0"
        // both parse to 240, yet mean green and a blue.
        switch (hex.size()) {
        case 3:
            return QColor(nib(8), nib(4), nib(0));
        case 4:
            return QColor(nib(12), nib(8), nib(4), nib(0));
        case 6:
            return QColor(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
        case 8:
            // Alpha comes last here, whereas QColor's own eight-digit form puts it first.
            return QColor(int((v >> 24) & 0xFF), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
        default:
            return {};
        }
    }
    // The markup's colour names follow the X11 table where it differs from the web one.
    const QString name = written.toLower();
    if (name == "green") return QColor(0, 255, 0);
    if (name == "gray" || name == "grey") return QColor(190, 190, 190);
    if (name == "purple") return QColor(160, 32, 240);
    if (name == "maroon") return QColor(176, 48, 96);
    QColor c = QColor::fromString(name);
    return c.isValid() ? c : QColor();
}

QString bbcode_to_html(const QString& bbcode) {
    QString html;
    std::vector<Open> open;
    walk(
        bbcode, [&](const QString& text) { html += escape_html(text); },
        [&](const QString& tag) {
            if (tag.startsWith("color=")) {
                const QColor c = markup_color(tag.mid(6));
                // HexRgb drops alpha, so a translucent colour is written as rgba: "#ff000080" ends
                // in 0.502.
                if (c.isValid() && c.alpha() < 255) {
                    html += QString("<span style=\"color:rgba(%1,%2,%3,%4)\">")
                                .arg(c.red())
                                .arg(c.green())
                                .arg(c.blue())
                                .arg(c.alphaF(), 0, 'f', 3);
                } else if (c.isValid()) {
                    html += QString("<span style=\"color:%1\">").arg(c.name(QColor::HexRgb));
                } else {
                    // An unknown colour still opens a span, so its "[/color]" doesn't close an
                    // outer colour.
                    html += "<span>";
                }
                open.push_back(Open::Color);
            } else if (tag == "/color") {
                // A closing tag counts only when it matches the innermost open element; in
                // "[color=red][center]a[/color]" it is dropped.
                if (!open.empty() && open.back() == Open::Color) {
                    html += "</span>";
                    open.pop_back();
                }
            } else if (tag == "center") {
                html += "<div align=\"center\">";
                open.push_back(Open::Center);
            } else if (tag == "/center") {
                if (!open.empty() && open.back() == Open::Center) {
                    html += "</div>";
                    open.pop_back();
                }
            }
        });
    // Closes what the markup left open, innermost first.
    while (!open.empty()) {
        html += open.back() == Open::Color ? "</span>" : "</div>";
        open.pop_back();
    }
    return html;
}

QString bbcode_to_plain(const QString& bbcode) {
    QString plain;
    walk(
        bbcode, [&](const QString& text) { plain += text; }, [](const QString&) {});
    return plain;
}

QString escape_bbcode(const QString& text) {
    QString out = text;
    // A tag can start only at '[', so a lone ']' needs no change: "[center]" becomes "[lb]center]"
    // and reads back as typed.
    out.replace('[', "[lb]");
    return out;
}

RichLabel::RichLabel(QWidget* parent, const QString& bbcode) : QLabel(parent) {
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    set_bbcode(bbcode);
}

void RichLabel::set_bbcode(const QString& bbcode) {
    _bbcode = bbcode;
    setText(bbcode_to_html(bbcode));
}

} // namespace sy::ui
