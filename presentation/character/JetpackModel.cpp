/*
 * Defines the reference remapping for JetpackModel, naming engine::Behaviour as its base.
 */
#include "presentation/character/JetpackModel.h"

ENGINE_REMAP_REFERENCES(JetpackModel, engine::Behaviour)
