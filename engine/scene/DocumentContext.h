#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace engine {

class ResourceStore;

// How references are written and read: by object path in documents and dumps, by object
// id when a tree is copied.
enum class RefEncoding { Path, CloneId };

// A reference field seen while reading, filled once every object of the document exists.
struct PendingRef {
    ObjectRefSlot slot;
    std::string path;      // Path encoding
    uint64_t cloneId = 0;  // CloneId encoding
    std::string where;     // "Canvas/Play.Image.sprite", for error lines
};

// What a reader needs beyond the JSON: where errors go, how to resolve resources and what
// to resolve later.
struct ReadContext {
    std::string document;  // named in every error line
    std::string where;     // the object and component being read
    RefEncoding encoding = RefEncoding::Path;
    ResourceStore* resources = nullptr;
    const std::vector<std::shared_ptr<Resource>>* cloneResources = nullptr;
    std::vector<PendingRef> pendingRefs;
    // A data document: fields are found by their FieldInfo::key, and a key whose value is
    // null counts as absent.
    bool dataDocument = false;
    // Where error lines go when set; the log otherwise.
    std::vector<std::string>* problems = nullptr;
    int errors = 0;

    void Error(const std::string& field, const std::string& message);
};

struct WriteContext {
    RefEncoding encoding = RefEncoding::Path;
    bool includeRuntime = false;
    bool resourceNames = false;  // dumps name resources by name, documents by path
    bool dataDocument = false;   // fields are written under their FieldInfo::key
    std::vector<std::shared_ptr<Resource>>* cloneResources = nullptr;  // CloneId encoding
};

}  // namespace engine
