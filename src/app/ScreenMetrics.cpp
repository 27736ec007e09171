#include "app/ScreenMetrics.h"

#include "platform/ScreenInfo.h"

ScreenMetrics* ScreenMetrics::sInstance = nullptr;

ScreenMetrics& ScreenMetrics::instance()
{
    if (!sInstance)
        sInstance = new ScreenMetrics();
    return *sInstance;
}

ScreenMetrics::ScreenMetrics() : width(1024), height(768)
{
    // Without a display (unit tests) the window fits a 1024 x 768 screen.
    ScreenInfo::primaryScreenSize(width, height);
}
