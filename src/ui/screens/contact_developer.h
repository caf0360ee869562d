#pragma once
#include "ui/screens/sub_page.h"

namespace sy::ui {

// "contact_developer": the three ways to reach the maker; "返回" leads to the settings.
class ContactDeveloperScreen final : public SubPage {
    Q_OBJECT
public:
    explicit ContactDeveloperScreen(const ScreenContext& ctx);

protected:
    void build() override;
};

// "development_info": who made the game, twelve rows that fit without scrolling.
class DevelopmentInfoScreen final : public SubPage {
    Q_OBJECT
public:
    static constexpr int FIRST_ROW_Y = 200;
    static constexpr int ROW_PITCH = 60;

    explicit DevelopmentInfoScreen(const ScreenContext& ctx);

protected:
    void build() override;
};

} // namespace sy::ui
