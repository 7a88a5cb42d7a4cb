#pragma once
#include "engine/scene/Behaviour.h"

#include <string>

// A free note kept on a scene object for people looking at a running scene (the
// scene folders say what they are for). It does nothing at run time.
namespace VARNOK::Common::Components::Debugging {

class CommentComponent : public engine::Behaviour {
public:
    CommentComponent() = default;
    CommentComponent(const CommentComponent&) = default;

    std::string Comment;

    bool IsCommentEditableInInspector() const { return _isCommentEditableInInspector; }
    void SetIsCommentEditableInInspector(bool value) { _isCommentEditableInInspector = value; }
    // What resetting the component in the editor does.
    void Reset() { _isCommentEditableInInspector = true; }

private:
    bool _isCommentEditableInInspector = true;
};

} // namespace VARNOK::Common::Components::Debugging
