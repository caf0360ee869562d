#pragma once
#include <QString>

#include <string>

#include "ui/kit/screen.h"

namespace sy {
class Storage;
}

namespace sy::ui {

class DragScrollArea;

// "terms_agreement": the user agreement and the privacy policy under two tabs, each a
// scrolling text read once when the screen opens; "返回" leads back to the settings.
class TermsAgreementScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* USER_AGREEMENT_FILE = "resources/user_agreement.json";
    static constexpr const char* PRIVACY_POLICY_FILE = "resources/privacy_policy.json";

    explicit TermsAgreementScreen(const ScreenContext& ctx);

    void on_back_request() override;

    const std::string& current_tab() const { return _current_tab; }
    const QString& user_agreement_text() const { return _user_agreement_text; }
    const QString& privacy_policy_text() const { return _privacy_policy_text; }
    DragScrollArea* text_area() const { return _area; }

    // A document's "content", or the screen's text for why it cannot be had.
    struct Fallbacks {
        const char* no_content;
        const char* bad_json;
        const char* missing;
    };
    static QString read_document(const Storage& storage, const std::string& rel, const Fallbacks& fallbacks);

protected:
    void build() override;

private:
    void select_tab(const std::string& tab);
    void _on_back_pressed();

    std::string _current_tab = "user_agreement";
    QString _user_agreement_text;
    QString _privacy_policy_text;
    DragScrollArea* _area = nullptr;
};

} // namespace sy::ui
