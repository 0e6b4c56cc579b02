#include "app/list_entry.h"

#include <cctype>

namespace ke {

void ListEntry::onCreate() {
    std::size_t i = name().size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(name()[i - 1]))) --i;
    if (auto* number = childAs<TextField>("num_txt")) number->text = name().substr(i);
}

}  // namespace ke
