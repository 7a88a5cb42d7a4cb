/*
 * Defines the reference remapping for the themed component list, on top of engine::Behaviour.
 */
#include "track/themes/SynchronizedThemeAsset.h"

ENGINE_REMAP_REFERENCES(SynchronizedThemeAsset, engine::Behaviour)
