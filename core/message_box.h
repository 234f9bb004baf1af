#pragma once
// The kinds of modal message box the game shows: its buttons, its icon and
// the answer it gives back.

namespace borvantia {

enum class BoxButtons { Ok, YesNo };
enum class BoxIcon { None, Error, Warning, Information };
enum class BoxAnswer { Ok, Yes, No };

}  // namespace borvantia
