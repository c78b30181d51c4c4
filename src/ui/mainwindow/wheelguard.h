#pragma once

// Lists and number fields take the mouse wheel only when they have the keyboard focus: a wheel
// step meant to scroll the page must never change a value nobody chose (a copper variant that
// re-prices the basket, the bars per phase of a span check). The step goes to the page instead.
// Installed once on the application; every window shares it.
void installFocusedWheelGuard();
