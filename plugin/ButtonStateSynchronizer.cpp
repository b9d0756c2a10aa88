/*
 * Listens to all buttons of the group and passes a new state of one on to those that differ.
 */
#include "plugin/ButtonStateSynchronizer.h"

namespace voskar::halvix::core {

ButtonStateSynchronizer::ButtonStateSynchronizer(std::vector<std::unique_ptr<IButton>> buttons) : buttons(std::move(buttons))
{
    // The parameter of the same name has been moved from, so the member needs this->.
    for (auto& button : this->buttons)
        button->addListener(this);
}

ButtonStateSynchronizer::~ButtonStateSynchronizer()
{
    for (auto& button : buttons)
        button->removeListener(this);
}

void ButtonStateSynchronizer::onStateChange(int state)
{
    if (state == lastState)
        return;
    // Stored before the loop, because setState may report back into this method at once.
    lastState = state;
    for (auto& button : buttons)
        if (button->getState() != state)
            button->setState(state);
}

} // namespace voskar::halvix::core
