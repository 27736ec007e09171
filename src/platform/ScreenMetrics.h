#pragma once

#include "core/Singleton.h"

// Size of the primary screen, read once when first asked for.
class ScreenMetrics
{
public:
    static ScreenMetrics& instance();

    int width;  // pixels
    int height; // pixels

private:
    ScreenMetrics();

    friend class Singleton<ScreenMetrics, Shutdown::Stage::Manual>;
};
