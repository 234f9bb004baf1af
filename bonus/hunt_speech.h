#pragma once
// What a player who plays the symbol hunt by ear hears: plain words, no
// widgets. A tick says first what the player acts on (the symbol that popped
// up, and whether it is the one to find); the full state (what to find, the
// seconds left, the finds) comes at the start, after each find and on request.

#include <cstdint>
#include <string>

namespace borvantia {

// The seconds a hunt has left: `ticksLeft` ticks of `intervalMs` each, rounded
// up, so that "1 secondo" is said while any time is left.
int huntSecondsLeft(float ticksLeft, int intervalMs);

// One tick: "domino", or "Eccolo, domino" when it is the symbol to find.
std::string huntTickText(int16_t shown, int16_t wanted);

// "trova domino, 12 secondi, trovati 1 di 3".
std::string huntStateText(int16_t wanted, int secondsLeft, int16_t finds);

// At the start, short, for the hunt is already running: "Caccia al simbolo:
// trova domino, 13 secondi" (how to play it is the surface's description).
std::string huntStartText(int16_t wanted, int secondsLeft);

// Whether `text` is a hunt's start as above.
bool isHuntStartText(const std::string &text);

// About how long a screen reader at its usual rate takes to say `text`, with
// the word it puts before it and its pause after, in milliseconds: what a
// hunt played by ear waits before its next symbol cuts the words short.
int huntWordsMs(const std::string &text);

// A find: "Trovato! trova domino, 9 secondi, trovati 2 di 3".
std::string huntFindText(int16_t wanted, int secondsLeft, int16_t finds);

// A wrong press: "Sbagliato, persi 5$, denaro 95$".
std::string huntWrongText(int32_t lost, int32_t money);

// The outcome, once: completed ("vinti"), or the time up with finds paid
// ("presi") or the penalty taken ("persi"); then the money.
// The hunt's task as the status line shows it: "Trova lampadina: 3 volte in
// 12 s, o perdi 30$" (with finds already made, what the time-out pays).
std::string huntTaskText(int16_t wanted, int secondsLeft, int16_t finds, int16_t bet, int16_t level);
std::string huntCompletedText(int32_t won, int32_t money);
std::string huntTimeUpText(bool paid, int32_t amount, int32_t money);
// The time up as the surface shows it, before the finds are paid or the
// penalty taken: "Caccia al simbolo, tempo scaduto: perdi 30$" ("prendi"
// with finds).
std::string huntTimeUpShownText(int16_t finds, int16_t bet, int16_t level);

}  // namespace borvantia
