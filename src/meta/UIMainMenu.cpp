#include "meta/UIMainMenu.h"

namespace pr {

bool UIMainMenu::coat = false;
bool UIMainMenu::photo = false;
bool UIMainMenu::energy = false;
bool UIMainMenu::speed = false;

}  // namespace pr
