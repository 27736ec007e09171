#include "platform/ScreenMetrics.h"

#include "platform/ScreenInfo.h"

ScreenMetrics& ScreenMetrics::instance()
{
    return *Singleton<ScreenMetrics, Shutdown::Stage::Manual>::instance();
}

ScreenMetrics::ScreenMetrics() : width(1024), height(768)
{
    // Without a display (unit tests) the window fits a 1024 x 768 screen.
    ScreenInfo::primaryScreenSize(width, height);
}
