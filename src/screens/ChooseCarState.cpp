#include "screens/ChooseCarState.h"

ChooseCarState::ChooseCarState() : MenuScreen("", "", "") {}

void ChooseCarState::enter() {}

void ChooseCarState::exit() {}
