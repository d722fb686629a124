// The dialog manager's keyboard rules, from the styles of the layout table.
#include "ui/dialog_keyboard.h"

#include <cstddef>
#include <numeric>
#include <vector>

#include "ui/win_constants.h"

namespace zelvora {

namespace {

bool IsPushButton(const ControlTemplate& control) {
  const std::uint32_t type = control.style & BS_TYPEMASK;
  return control.control_class == ControlClass::kButton &&
         (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// Static controls never take the focus.
bool TakesFocus(const ControlTemplate& control) {
  return control.control_class != ControlClass::kStatic;
}

int Count(std::span<const ControlTemplate> controls) {
  return static_cast<int>(controls.size());
}

// From `from` one step at a time (wrapping) to the next control that
// `wanted` accepts among `members`; -1 when there is none but `from`.
template <typename Wanted>
int Step(const std::vector<int>& members, int from, bool backward,
         Wanted wanted) {
  const int count = static_cast<int>(members.size());
  int position = -1;
  for (int i = 0; i < count; ++i) {
    if (members[static_cast<std::size_t>(i)] == from) position = i;
  }
  if (position < 0) position = backward ? 0 : count - 1;
  for (int i = 1; i <= count; ++i) {
    const int next =
        backward ? (position - i + count * 2) % count : (position + i) % count;
    const int index = members[static_cast<std::size_t>(next)];
    if (index != from && wanted(index)) return index;
  }
  return -1;
}

int NextTabStop(std::span<const ControlTemplate> controls, int from,
                bool backward) {
  std::vector<int> all(controls.size());
  std::iota(all.begin(), all.end(), 0);
  return Step(all, from, backward, [&](int index) {
    const ControlTemplate& control = controls[static_cast<std::size_t>(index)];
    return TakesFocus(control) && HasStyle(control.style, WS_TABSTOP);
  });
}

// The controls of the group that `member` belongs to: from a control with
// WS_GROUP (or the first) up to the next one with it.
std::vector<int> GroupOf(std::span<const ControlTemplate> controls,
                         int member) {
  int first = member;
  while (first > 0 &&
         !HasStyle(controls[static_cast<std::size_t>(first)].style, WS_GROUP)) {
    --first;
  }
  std::vector<int> group{first};
  for (int i = first + 1;
       i < Count(controls) &&
       !HasStyle(controls[static_cast<std::size_t>(i)].style, WS_GROUP);
       ++i) {
    group.push_back(i);
  }
  return group;
}

int DefaultCommand(std::span<const ControlTemplate> controls) {
  for (const ControlTemplate& control : controls) {
    if (control.control_class == ControlClass::kButton &&
        (control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      return control.id;
    }
  }
  return IDOK;
}

DialogKeyOutcome Focus(int index) {
  if (index < 0) return {};
  return {DialogKeyOutcome::Action::kFocus, index, 0};
}

DialogKeyOutcome Command(int id) {
  return {DialogKeyOutcome::Action::kCommand, -1, id};
}

}  // namespace

DialogKeyOutcome DialogKey(std::span<const ControlTemplate> controls,
                           int focused, std::uint16_t key, bool shift) {
  const bool valid = focused >= 0 && focused < Count(controls);
  const ControlTemplate* current =
      valid ? &controls[static_cast<std::size_t>(focused)] : nullptr;
  switch (key) {
    case VK_TAB:
      return Focus(NextTabStop(controls, valid ? focused : -1, shift));
    case VK_ESCAPE:
      return Command(IDCANCEL);
    case VK_RETURN:
      if (current != nullptr && IsPushButton(*current)) {
        return Command(current->id);
      }
      return Command(DefaultCommand(controls));
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      // Only a button hands the arrows to the dialog manager; an edit field
      // moves its caret with them.
      if (current == nullptr ||
          current->control_class != ControlClass::kButton) {
        return {};
      }
      const bool backward = key == VK_LEFT || key == VK_UP;
      return Focus(
          Step(GroupOf(controls, focused), focused, backward, [&](int index) {
            return TakesFocus(controls[static_cast<std::size_t>(index)]);
          }));
    }
    default:
      return {};
  }
}

int FirstTabStop(std::span<const ControlTemplate> controls) {
  return NextTabStop(controls, -1, false);
}

}  // namespace zelvora
