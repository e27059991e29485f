#pragma once
// The hourglass pointer while the program works.

namespace ui {

// The hourglass pointer as one on/off state.
void sablier(bool actif);
bool sablierActif();

// The hourglass for the life of the object, then the pointer it found.
class Sablier {
  public:
    Sablier() : avant_(sablierActif()) { sablier(true); }
    ~Sablier() { sablier(avant_); }
    Sablier(const Sablier&) = delete;
    Sablier& operator=(const Sablier&) = delete;

  private:
    bool avant_;
};

}  // namespace ui
