#pragma once
#include <QLabel>
#include <QString>

namespace sy::ui {

// The game's text markup: "[color=name]...[/color]" with a colour name (red, gold,
// green, ...) or "#rgb", "#rrggbb", "#rrggbbaa"; "[center]...[/center]"; "[lb]" and "[rb]"
// for literal brackets. Anything else shows as written.
QString bbcode_to_html(const QString& bbcode);
// The text a player reads, without markup.
QString bbcode_to_plain(const QString& bbcode);
// Makes player-typed text (a nickname) safe to put inside markup.
QString escape_bbcode(const QString& text);
// A colour name or hex as the markup reads it; invalid when unknown.
QColor markup_color(const QString& written);

// A label that shows the markup above, wrapped at word boundaries. Pointer events pass.
class RichLabel : public QLabel {
    Q_OBJECT
public:
    explicit RichLabel(QWidget* parent, const QString& bbcode = {});
    void set_bbcode(const QString& bbcode);
    const QString& bbcode() const { return _bbcode; }
    QString plain_text() const { return bbcode_to_plain(_bbcode); }

private:
    QString _bbcode;
};

} // namespace sy::ui
