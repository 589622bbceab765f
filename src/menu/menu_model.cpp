#include "menu/menu_model.h"

namespace winkvor {

bool LabelText::append(std::uint8_t byte) {
    if (length_ >= kLabelCapacity) {
        return false;
    }
    chars_[length_] = static_cast<char>(byte);
    ++length_;
    return true;
}

} // namespace winkvor
