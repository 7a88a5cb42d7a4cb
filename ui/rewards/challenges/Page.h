#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/menus/footer/FooterButton.h"

#include <string>

// A page of the challenges screen: what the screen calls on each page, the payload
// of its footer tab, and the fit of the page to the screen's page area inside the
// safe-area insets. The page's own widget is the one on its object. Main thread only.
class PageTop;

class Page : public engine::Behaviour {
public:
    // ---- template values
    // Where the page puts its header.
    engine::Ref<engine::GameObject> topContainer;

    virtual void Init(engine::ui::Widget& pageGuideWidget) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void GainFocus() {}
    virtual void LoseFocus() {}
    virtual FooterButton::FooterPayload GetButtonPayload() const = 0;

    // The page takes the guide's height with its top edge on the guide's, less the
    // safe area's insets on a restricted device.
    void TopAlign(engine::ui::Widget& pageGuideWidget);

protected:
    Page() = default;
    Page(const Page&) = default;
    ENGINE_REFERENCES(Page, topContainer);

    // A page template: an asset of the page area's size with the page on it and its
    // top container at the top.
    template <class P>
    static P* NewTemplate(const char* name) {
        engine::GameObject* root = TemplateRoot(name);
        auto* page = root->AddComponent<P>();
        page->topContainer = TopContainer(*root);
        return page;
    }

    // A page's footer tab: its icon and title in the tour's colours, and the badge events it answers.
    static FooterButton::FooterPayload TabPayload(const char* iconName, const char* titleKey,
                                                  Breadcrumb::BreadcrumbEvent badge);
    // The header made from the prefab in the top container; without either the top stays as it is.
    void MakeTop(const engine::Ref<engine::GameObject>& prefab, engine::Ref<PageTop>& top) const;
    // A template made for the page, kept asleep under the page template's holder of templates.
    static engine::GameObject* KeepTemplate(engine::GameObject& templates, engine::GameObject* made);
    // A model template (a mesh the menus' 3D camera draws), asleep under the holder of templates.
    static engine::GameObject* KeepModel(engine::GameObject& templates, const char* name);
    // A header's subtitle: its ASCII letters in upper case, the others as they are.
    static std::string Upper(std::string text);

private:
    static engine::GameObject* TemplateRoot(const char* name);
    static engine::GameObject* TopContainer(engine::GameObject& root);
};
