#pragma once

// The engine's classes by name, for headers that hold only pointers or references to
// them: one list instead of a forward declaration in each header.
namespace engine {
class Animation;
class AnimationClip;
struct AnimationEvent;
class Animator;
class AudioClip;
class AudioSource;
class Behaviour;
class Bounds;
class Camera;
class CharacterController;
class CloneMap;
class Collider;
class Component;
class GameObject;
class ManualClock;
class Material;
class MeshRenderer;
class Object;
class ParticleSystem;
class RenderTexture;
class Renderer;
class Texture;
class Texture2D;
class TexturedMaterial;
class Transform;
} // namespace engine

namespace engine::ui {
class BoxCollider;
class Font;
class Grid;
class Label;
class Panel;
class ProgressBar;
class Root;
class ScrollView;
class Slider;
class SpringPanel;
class SpringPosition;
class Sprite;
class Table;
class TextField;
class TextureWidget;
class Toggle;
class TweenAlpha;
class Widget;
} // namespace engine::ui
