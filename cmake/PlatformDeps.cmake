# Which library each platform area is built on. Library types never leave these targets.
pitchrun_link_private(platform_render     SDL2::SDL2 OpenGL::GL PkgConfig::STB Threads::Threads)
pitchrun_link_private(platform_ui         PkgConfig::STB)
pitchrun_link_private(platform_input      SDL2::SDL2)
pitchrun_link_private(platform_audio      OpenAL::OpenAL)
pitchrun_link_private(platform_physics    PkgConfig::BULLET)
pitchrun_link_private(platform_navigation Recast::Recast Recast::Detour Recast::DetourCrowd)
pitchrun_link_private(platform_services   SQLite::SQLite3 pugixml::pugixml SDL2::SDL2)

# How the areas build on each other.
pitchrun_link_public(platform_ui         platform_render platform_input)
pitchrun_link_public(platform_animation  platform_render)
pitchrun_link_public(platform_navigation platform_physics)
pitchrun_link_public(platform_services   platform_ui)
