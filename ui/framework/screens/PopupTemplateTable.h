#pragma once
#include "engine/Forward.h"
#include "engine/resources/Resources.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A family of popup templates built in code and registered together under the popups'
// resource path, each by its name.
namespace PopupTemplateTable {

struct Entry {
    std::string_view name;
    void (*build)(engine::GameObject&);
};

using Dress = std::function<engine::Resources::TemplateBuilder(engine::Resources::TemplateBuilder)>;

std::string PathOf(std::string_view name);
std::vector<std::string> Paths(std::span<const Entry> entries);
// `dress`, when given, wraps each builder (a frame around the content, say).
void Register(std::span<const Entry> entries, const Dress& dress = {});
void Unregister(std::span<const Entry> entries);

} // namespace PopupTemplateTable
