#pragma once

#include <string_view>

#include "platform/Callback.h"
#include "platform/Input.h"
#include "platform/Math.h"

namespace ts {

class Scene;
class UIElement;

// Escape and the browser's back gesture, the same in every host: they press the topmost
// open close control, as a touch on it would.
//
// A close control is a button, active and reached by a press at its centre, whose
// binding calls a close step: one named `Back` (`BackControl.Back`, which closes the panel
// its button sits in) or ending in `PanelOff` (`TextPanelManager.TextPanelOff`,
// `GameManager.MenuPanelOff`). Steps that switch something else off (a fire, a light)
// are actions, not closes. Of the close controls, the one latest in scene order (drawn
// over the others) goes first, except the view's back button (the object named
// `BackButton`), which goes only when no other is open. A panel added later is covered
// when its close control follows that naming. Never a screen-wide tap: that would also
// reach whatever lies under it (a book's page).
bool IsCloseStep(std::string_view step);
UIElement* BackKeyTarget(const Scene& scene);

// Presses and releases the back key's target through `deliver` (touches in screen
// pixels, for the engine's next frame). False when there is nothing to close.
bool PressBackKey(const Scene& scene, const Callback<void(const TouchEvent&)>& deliver);

// The keyboard plays as the taps do, in every host: Escape is the back key; the left and
// right arrows press the turn buttons, 1 to 6 the item slots, H the hint button and M the
// menu button, each only when a tap on that button would reach it now (so a key does
// nothing that the screen does not offer). False when the key presses nothing.
bool PressKeyControl(const Scene& scene, Key key,
                     const Callback<void(const TouchEvent&)>& deliver);

}  // namespace ts
