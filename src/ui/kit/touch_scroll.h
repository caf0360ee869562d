#pragma once

class QAbstractScrollArea;

namespace sy::ui {

// Gives a scroll area the toolkit's own finger scrolling: a press anywhere on its content
// that moves drags the content along and flicks it on release, as a phone's list does.
// For the areas that have no drag rule of the game's own (the kit's DragScrollArea is that
// rule); the wheel and the scroll bar keep working.
void follow_finger(QAbstractScrollArea* area);

} // namespace sy::ui
