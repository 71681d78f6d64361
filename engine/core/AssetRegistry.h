#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

// Owns the data assets that content creates.
class AssetRegistry {
public:
    AssetRegistry() = default;
    ~AssetRegistry();
    AssetRegistry(const AssetRegistry&) = delete;
    AssetRegistry& operator=(const AssetRegistry&) = delete;

    template <class T, class... Args>
    T& Create(std::string name, Args&&... args) {
        static_assert(std::is_base_of_v<Asset, T>, "assets derive from engine::Asset");
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        asset->SetName(std::move(name));
        T& ref = *asset;
        _assets.push_back(std::move(asset));
        if (_enabled) EnableOne(ref);
        return ref;
    }

    // The first asset of type T with this name, or null.
    template <class T>
    T* Find(const std::string& name) const {
        for (auto& asset : _assets)
            if (asset->IsAlive() && asset->Name() == name)
                if (auto* t = dynamic_cast<T*>(asset.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (auto& asset : _assets)
            if (auto* t = dynamic_cast<T*>(asset.get()); t != nullptr && asset->IsAlive())
                found.push_back(t);
        return found;
    }

    // Enables every asset made so far; assets made later are enabled at creation.
    void EnableAll();
    // Disables every asset in reverse order of creation.
    void DisableAll();
    bool IsEnabled() const { return _enabled; }
    int Count() const { return static_cast<int>(_assets.size()); }

private:
    static void EnableOne(Asset& asset);

    std::vector<std::unique_ptr<Asset>> _assets;
    bool _enabled = false;
};

}  // namespace engine
