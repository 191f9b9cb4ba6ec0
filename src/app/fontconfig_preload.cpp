#include "app/fontconfig_preload.h"

#ifdef MIRUNE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace app {

FontconfigPreload::FontconfigPreload()
{
#ifdef MIRUNE_HAVE_FONTCONFIG
    // FcInit keeps the configuration as the process's current one, which Qt's
    // font database then finds loaded.
    loading_ = std::thread([] { FcInit(); });
#endif
}

FontconfigPreload::~FontconfigPreload()
{
    wait();
}

void FontconfigPreload::wait()
{
    if (loading_.joinable())
        loading_.join();
}

} // namespace app
