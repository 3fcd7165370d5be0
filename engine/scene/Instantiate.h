#pragma once

namespace engine {

class GameObject;
class Template;
class World;

// Copies `original` with its children and components; references inside the tree are
// remapped to the copies, references outside it are kept. The copy is made live at once.
GameObject* CloneTree(World& world, const GameObject& original, GameObject* parent);
// Builds a template's tree under `parent` (or as a root of the active scene), live at once.
GameObject* InstantiateTemplate(World& world, const Template& source, GameObject* parent);

}  // namespace engine
