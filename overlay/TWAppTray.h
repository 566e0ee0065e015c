// The application tray the window makes with itself. It stands for a tray of favourite and
// recent applications, but it never shows: presenting and dismissing do nothing and it never
// counts as open; the window's touch routing and several callers still consult it.
#pragma once

#include "runtime/Message.h"
#include "uikit/UIView.h"

#include <cstdint>

namespace tarnwick {

class Overlay;
class TWWindow;

class TWAppTray : public UIView {
public:
    static constexpr const char* className = "TWAppTray";
    using Super = UIView;

    explicit TWAppTray(Overlay& overlay) : overlay_(overlay) {}
    // isOpen and collectionView as messages, for whoever reads the tray by selector.
    static void registerMethods(platform::ObjCClass& cls);

    // Keeps the window in the tray module's reference and takes the window's context view
    // frame as its own.
    Ref<TWAppTray> initWithTWWindow(const Ref<TWWindow>& window);

    bool isOpen() const { return isOpen_; }
    void setIsOpen(bool open) { isOpen_ = open; }
    void presentAnimated(bool) {}
    void dismissAnimated(bool) {}
    // The tray makes no collection view.
    Ref<UIView> collectionView() const { return nullptr; }
    CGAffineTransform transformForOrientation(std::int64_t orientation) const;

private:
    Overlay& overlay_;
    bool isOpen_ = false;
};

}  // namespace tarnwick
