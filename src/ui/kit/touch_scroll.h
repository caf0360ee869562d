#pragma once

class QAbstractScrollArea;

namespace sy::ui {

// Gives a scroll area the toolkit's own finger scrolling: a press anywhere on its content
// that moves drags the content along and flicks it on release, as a phone's list does.
// For the areas that have no drag rule of the game's own (the kit's DragScrollArea is that
// rule, and a DragScrollArea given here stops applying it); the wheel and the scroll bar
// keep working. A button inside takes a press at once and acts on a tap; a press that
// turns into a scroll lets go of it, so it does not act.
void follow_finger(QAbstractScrollArea* area);

// Whether a finger moves the area, or a flick it left still glides: a rebuild now would
// take the list away from under the finger.
bool finger_scrolling(const QAbstractScrollArea* area);

} // namespace sy::ui
