/*
 * Shows two legal documents on one screen with a tab for each. Both texts are read once on
 * construction, with a message put in place of a document that cannot be used, and build() then
 * draws the one that _current_tab selects. Choosing a tab stores its name and rebuilds the screen
 * without reading the files again.
 */
#include "ui/screens/terms_agreement.h"

#include <QLabel>
#include <QVBoxLayout>

#include "game/core/scene_paths.h"
#include "game/game.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {
// The texts are matched to the members of Fallbacks by position, so their order matters.
const TermsAgreementScreen::Fallbacks USER_AGREEMENT_FALLBACKS{"用户协议加载失败", "用户协议解析失败",
                                                               "用户协议文件不存在"};
const TermsAgreementScreen::Fallbacks PRIVACY_POLICY_FALLBACKS{"隐私政策加载失败", "隐私政策解析失败",
                                                               "隐私政策文件不存在"};
} // namespace

// Gives back text to display in every case: the "content" string of the JSON file, or the message
// for the stage that failed. An empty "content" string is still valid and returned as it is.
QString TermsAgreementScreen::read_document(const Storage& storage, const std::string& rel,
                                            const Fallbacks& fallbacks) {
    const auto text = storage.read_content(rel);
    if (!text) return QString::fromUtf8(fallbacks.missing);
    const auto doc = parse_json(*text);
    if (!doc) return QString::fromUtf8(fallbacks.bad_json);
    // A document that is no object, or whose content is no text, has no content to show.
    if (!doc->is_object()) return QString::fromUtf8(fallbacks.no_content);
    const auto it = doc->find("content");
    // The end test has to come first, since an end iterator must not be dereferenced.
    if (it == doc->end() || !it->is_string()) return QString::fromUtf8(fallbacks.no_content);
    return QString::fromStdString(it->get<std::string>());
}

TermsAgreementScreen::TermsAgreementScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    _user_agreement_text = read_document(game().storage(), USER_AGREEMENT_FILE, USER_AGREEMENT_FALLBACKS);
    _privacy_policy_text = read_document(game().storage(), PRIVACY_POLICY_FILE, PRIVACY_POLICY_FALLBACKS);
    build();
}

void TermsAgreementScreen::build() {
    QLabel* title = make_label(this, QString::fromUtf8("服务协议"), 36, QColor(235, 215, 160));
    title->setGeometry(0, 40, WIDTH, 64);
    title->show();

    const ButtonStyle active = ButtonStyle::tinted(QColor(40, 100, 200), 22);
    const ButtonStyle idle = ButtonStyle::tinted(QColor(75, 75, 80), 22, QColor(210, 210, 210));
    const struct {
        const char* label;
        const char* tab;
        int x;
    } tabs[] = {{"用户协议", "user_agreement", 30}, {"隐私政策", "privacy_policy", 275}};
    for (const auto& t : tabs) {
        auto* b = new Button(QString::fromUtf8(t.label), this, _current_tab == t.tab ? active : idle);
        // Each tab is 235 wide: the first spans 30 to 265, the second 275 to 510, which lines up
        // with the frame below.
        b->setGeometry(t.x, 124, 235, 56);
        const std::string tab = t.tab;
        connect(b, &QAbstractButton::clicked, this, [this, tab] { select_tab(tab); });
        b->show();
    }

    auto* frame = new Panel(this, StyleBox::framed(QColor(18, 18, 22), QColor(120, 110, 90), 2, 10));
    frame->setGeometry(30, 196, 480, 624);
    frame->show();

    _area = new DragScrollArea(this);
    _area->setGeometry(40, 206, 460, 604);
    // Any tab name other than "privacy_policy" shows the user agreement.
    auto* text = new QLabel(_current_tab == "privacy_policy" ? _privacy_policy_text : _user_agreement_text);
    // Qt would otherwise guess the format, and text that looks like markup would be rendered as
    // such.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setContentsMargins(8, 6, 14, 6);
    set_font_px(text, 18);
    set_text_color(text, QColor(220, 220, 220));
    // The label is created without a parent; adding it to the layout makes the content widget its
    // owner.
    _area->content()->layout()->addWidget(text);
    static_cast<QVBoxLayout*>(_area->content()->layout())->addStretch(1);
    _area->show();

    auto* back = new Button(QString::fromUtf8("返回"), this, ButtonStyle::standard(24));
    back->setGeometry(170, 850, 200, 64);
    connect(back, &QAbstractButton::clicked, this, [this] { _on_back_pressed(); });
    back->show();
}

void TermsAgreementScreen::on_back_request() {
    // The handset's back button is ignored while a fade is running.
    if (!fade_running()) _on_back_pressed();
}

void TermsAgreementScreen::_on_back_pressed() { gm().change_scene(scene_path_for("settings")); }

void TermsAgreementScreen::select_tab(const std::string& tab) {
    // Stored before the rebuild, which replaces the tab button whose handler holds the string
    // passed in.
    _current_tab = tab;
    rebuild();
}

} // namespace sy::ui
