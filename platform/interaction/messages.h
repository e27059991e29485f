#pragma once
// Message boxes: every one the program shows goes through here, in front of
// the window it concerns, and tests answer them (platform/essais.h).

namespace ui {

enum class Style { Critique, Question, Information, Avertissement };
enum class Reponse { Ok, Oui, Non };

}  // namespace ui
