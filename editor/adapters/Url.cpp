/*
 * Hands the stored address to the system's default web browser.
 */
#include "editor/adapters/Url.h"

namespace voskar::halvix {

void Url::launch()
{
    url.launchInDefaultBrowser();
}

} // namespace voskar::halvix
