#pragma once

namespace framework {

// What the development environment's form designer offers the editors it opens: they tell it
// that they changed the edited components, so that it marks the form changed and refreshes what
// it shows.
class IDesigner {
 public:
  virtual ~IDesigner() = default;
  virtual void Modified() = 0;
};

}  // namespace framework
