#pragma once
#include <QString>

#include "ui/screens/sub_page.h"

namespace sy::ui {

// "tutorial": the eight topics; a topic opens its page, "返回设置" the settings menu.
class TutorialIndexScreen final : public SubPage {
    Q_OBJECT
public:
    explicit TutorialIndexScreen(const ScreenContext& ctx);
    DragScrollArea* list() const { return _list; }

protected:
    void build() override;

private:
    void _on_topic_pressed(const QString& topic);
    DragScrollArea* _list = nullptr;
};

// "tutorial_detail": the text of the topic last chosen on the index; back to the index.
class TutorialDetailScreen final : public SubPage {
    Q_OBJECT
public:
    explicit TutorialDetailScreen(const ScreenContext& ctx);
    DragScrollArea* text_area() const { return _area; }

protected:
    void build() override;

private:
    DragScrollArea* _area = nullptr;
};

} // namespace sy::ui
