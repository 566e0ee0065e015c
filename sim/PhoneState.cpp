/*
 * Builds a JSON description of the phone's state. describePhone gathers the scheduler's time, the
 * overlay library's exported window and context host provider, the Settings screen, the network
 * flag, opened URLs, the backend store's objects and SpringBoard's own state. Many objects are
 * read by selector through `property`; a selector the object does not answer, or whose message
 * throws MessageError, becomes null rather than an error. Absent pieces, such as no SpringBoard
 * process, no overlay library or no view, show as JSON null, so the keys stay the same whatever
 * has loaded. describeView is shared by the window, its subviews and each table row.
 */
#include "PhoneState.h"

#include "SettingsUser.h"
#include "TWHelper.h"

#include "device/Phone.h"
#include "runtime/Message.h"
#include "runtime/Process.h"
#include "springboard/BBServer.h"
#include "springboard/FBScene.h"
#include "springboard/FBSceneHostManager.h"
#include "springboard/Keyboard.h"
#include "springboard/SBAlertItemsController.h"
#include "springboard/SBApplication.h"
#include "springboard/SBDeckSwitcherViewController.h"
#include "springboard/SBLockScreenManager.h"
#include "springboard/SBScreenshotManager.h"
#include "springboard/SpringBoard.h"
#include "uikit/CALayer.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"
#include "world/EmbeddedServer.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sim {

using nlohmann::json;

namespace {

// Rectangles are [x, y, width, height], the order the inspect help text gives.
json rect(CGRect r) { return {r.origin.x, r.origin.y, r.size.width, r.size.height}; }
// Two numbers, used for offsets as [x, y] and for sizes as [width, height].
json pair(double a, double b) { return {a, b}; }
// [red, green, blue, alpha], each from 0 to 1; null for no colour.
json color(const Ref<UIColor>& c) { return c ? json{c->red, c->green, c->blue, c->alpha} : json(); }

// The layer's running animations in the order of their keys; a keyframe animation with what
// it moves and through which values.
json describeAnimations(const CALayer& layer) {
    // Always an array, empty when the layer has no animations.
    json list = json::array();
    for (const std::string& key : layer.animationKeys()) {
        const Ref<CAAnimation> animation = layer.animationForKey(key);
        json entry = {{"key", key}, {"duration", animation->duration}};
        // Only keyframe animations add keyPath, values and timingFunction. Any other kind shows
        // just its key and duration.
        if (const auto* keyframes = dynamic_cast<const CAKeyframeAnimation*>(animation.get())) {
            entry["keyPath"] = keyframes->keyPath;
            entry["values"] = keyframes->values;
            entry["timingFunction"] = keyframes->timingFunction;
        }
        list.push_back(entry);
    }
    return list;
}

// The first subview of a kind, or none.
template <class T> const T* firstSubview(const UIView& view) {
    // Only direct subviews are searched, in subview order.
    for (const auto& subview : view.subviews())
        if (const auto* found = dynamic_cast<const T*>(subview.get())) return found;
    return nullptr;
}

// A property read by its selector; null when the object does not answer it.
template <class R> std::optional<R> property(NSObject& object, const char* selector) {
    // respondsToSelector is asked first, so an unanswered selector never sends a message. A
    // MessageError from an answered selector also gives none.
    if (!object.respondsToSelector(selector)) return std::nullopt;
    try {
        return platform::sendMessage<R>(object, selector);
    } catch (const platform::MessageError&) {
        return std::nullopt;
    }
}

Ref<UIView> viewProperty(NSObject& object, const char* selector) {
    // A missing or failing view property becomes a null Ref, which describeView turns into JSON
    // null.
    return property<Ref<UIView>>(object, selector).value_or(nullptr);
}

// Keeps none apart from a present string: null versus the text, so an empty string shows as "".
json optionalString(const std::optional<std::string>& text) { return text ? json(*text) : json(); }

json describeWindow(const Ref<NSObject>& object, const platform::LoadedLibrary& overlay) {
    // An exported object that is not a UIWindow gives null for the whole window.
    auto* window = dynamic_cast<UIWindow*>(object.get());
    if (!window) return nullptr;
    json result;
    // Each flag the window does not answer becomes null. isHidden, windowLevel, alpha and frame
    // are read directly from UIWindow and are always present.
    for (const char* flag : {"isOpen", "isFullscreen", "isManuallyHidden"}) {
        auto value = property<bool>(*window, flag);
        result[flag] = value ? json(*value) : json();
    }
    result["isHidden"] = window->isHidden();
    // The property is itself optional, so two kinds of absence fold into one null: a selector not
    // answered, and one answered with no bundle.
    auto hosted = property<std::optional<std::string>>(*window, "currentHostedBundleIdentifier");
    result["currentHostedBundleIdentifier"] = hosted ? optionalString(*hosted) : json();
    auto quickSwitch = property<std::optional<std::vector<std::string>>>(*window, "quickSwitchArray");
    // The same folding as above: null when the selector is unanswered or the list is absent, the
    // list otherwise.
    result["quickSwitchArray"] = quickSwitch && *quickSwitch ? json(**quickSwitch) : json();
    auto orientation = property<std::int64_t>(*window, "currentOrientation");
    result["currentOrientation"] = orientation ? json(*orientation) : json();
    // The scale is a number the overlay library exports, not a window property. It is null when
    // the library exports none.
    auto scale = overlay.exportedNumber(tarnwick::kApplicationScaleExport);
    result["applicationScale"] = scale ? json(*scale) : json();
    result["windowLevel"] = window->windowLevel();
    result["alpha"] = window->alpha();
    result["frame"] = rect(window->frame());

    // The root view is the view of the window's primaryVC controller; no controller gives null.
    auto controller = property<Ref<UIViewController>>(*window, "primaryVC").value_or(nullptr);
    result["rootView"] = describeView(controller ? controller->view().get() : nullptr);
    // Each named view property gets the common view description, or null when the window lacks it.
    for (const char* name : {"blackout", "scrollView", "pullView", "verticalScrollView",
                             "quickSwitchTableView", "applicationContainerView"})
        result[name] = describeView(viewProperty(*window, name).get());
    Ref<UIView> context = viewProperty(*window, "contextView");
    json contextJson = describeView(context.get());
    // `hosts` is added only when the context view exists. It holds the hosted bundle for a scene
    // host wrapper, and null for any other view.
    if (context) {
        auto* host = dynamic_cast<const FBSceneHostWrapperView*>(context.get());
        contextJson["hosts"] = host ? optionalString(host->hostedBundleIdentifier()) : json();
    }
    result["contextView"] = contextJson;
    Ref<UIView> tray = viewProperty(*window, "appTray");
    json trayJson = nullptr;
    // The tray is described by hand, not with describeView: only its open flag, frame and
    // collection view.
    if (tray) {
        auto open = property<bool>(*tray, "isOpen");
        trayJson = {{"isOpen", open ? json(*open) : json()},
                    {"frame", rect(tray->frame())},
                    {"collectionView", describeView(viewProperty(*tray, "collectionView").get())}};
    }
    result["appTray"] = trayJson;
    Ref<UIView> grabber = viewProperty(*window, "grabber");
    json grabberJson = describeView(grabber.get());
    // The grabber's own subviews are looked up by property on the grabber, and its layer's running
    // animations are listed.
    if (grabber) {
        for (const char* name : {"imageView", "iconImageView", "badge"})
            grabberJson[name] = describeView(viewProperty(*grabber, name).get());
        grabberJson["animations"] = describeAnimations(grabber->layer());
    }
    result["grabber"] = grabberJson;
    return result;
}

json describeProvider(const Ref<NSObject>& provider) {
    // A missing provider export gives null, not an object full of nulls.
    if (!provider) return nullptr;
    auto running = property<std::optional<std::vector<std::string>>>(*provider, "onlyIpad_runningIdentifiers");
    return {{"onlyIpad_runningIdentifiers", running && *running ? json(**running) : json()}};
}

json describeApplication(SBApplication& application) {
    json requesters = json::array();
    json backgrounded = nullptr;
    // Without a main scene, sceneBackgrounded stays null and the requester list stays empty.
    if (auto scene = application.mainScene()) {
        backgrounded = scene->isBackgrounded();
        if (auto manager = scene->contextHostManager())
            for (const auto& requester : manager->enabledRequesters()) requesters.push_back(requester.requester);
    }
    return {{"bundleIdentifier", application.bundleIdentifier()},
            {"running", application.isRunning()},
            {"sceneBackgrounded", backgrounded},
            {"hostingRequesters", requesters}};
}

json describeBulletins(const std::vector<Ref<BBBulletin>>& bulletins) {
    json list = json::array();
    // sectionID may be absent and then shows as null; title and message are written as they come.
    for (const auto& bulletin : bulletins)
        list.push_back({{"sectionID", optionalString(bulletin->sectionID())},
                        {"title", bulletin->title()},
                        {"message", bulletin->message()}});
    return list;
}

json describeSpringBoard(platform::Process& springBoard) {
    json result;
    // Each shared instance is checked before use. A missing lock manager gives locked null, and a
    // missing controller gives an empty list.
    auto lock = springBoard.sharedInstance<SBLockScreenManager>();
    result["locked"] = lock ? json(lock->isUILocked()) : json();
    // The shared application is cast to SpringBoard. Any other kind, or none, leaves
    // frontApplication null.
    auto application = std::dynamic_pointer_cast<SpringBoard>(UIApplication::sharedApplication(springBoard));
    auto front = application ? application->_accessibilityFrontMostApplication() : nullptr;
    result["frontApplication"] = front ? json(front->bundleIdentifier()) : json();
    json applications = json::array();
    if (auto controller = springBoard.sharedInstance<SBApplicationController>())
        for (const auto& app : controller->allApplications()) applications.push_back(describeApplication(*app));
    result["applications"] = applications;
    json alerts = json::array();
    if (auto controller = springBoard.sharedInstance<SBAlertItemsController>()) {
        for (const auto& item : controller->visibleAlerts()) {
            // Other kinds of alert keep their place with all three fields null, so the list is as
            // long as the visible alerts.
            json entry = {{"header", nullptr}, {"message", nullptr}, {"button", nullptr}};
            if (auto* alert = dynamic_cast<SBUserNotificationAlert*>(item.get()))
                entry = {{"header", alert->alertHeader()},
                         {"message", alert->alertMessage()},
                         {"button", alert->defaultButtonTitle()}};
            alerts.push_back(entry);
        }
    }
    result["alerts"] = alerts;
    platform::Device& device = springBoard.device();
    result["switcher"] = {{"showing", springboard::isSwitcherShowing(device)},
                          {"items", springboard::switcherItems(device)}};
    result["banners"] = describeBulletins(springboard::visibleBanners(device));
    result["lockScreenBulletins"] = describeBulletins(springboard::lockScreenBulletins(device));
    result["keyboardShowing"] = springboard::isKeyboardShowing(device);
    result["lastScreenshot"] = optionalString(springboard::lastScreenshotPath(device));
    return result;
}

}  // namespace

json describeView(const UIView* view) {
    // A null view gives JSON null, so callers can pass a lookup's result straight in.
    if (!view) return nullptr;
    const CGAffineTransform t = view->transform();
    // Every view gets these fields. The type checks below are independent, so a view of a class
    // deriving from several of the tested types gets each set of extra fields.
    json result = {{"frame", rect(view->frame())},
                   {"alpha", view->alpha()},
                   {"hidden", view->isHidden()},
                   {"transform", {t.a, t.b, t.c, t.d, t.tx, t.ty}},
                   {"cornerRadius", view->layer().cornerRadius}};
    if (auto* scroll = dynamic_cast<const UIScrollView*>(view)) {
        const UIEdgeInsets inset = scroll->contentInset();
        result["contentOffset"] = pair(scroll->contentOffset().x, scroll->contentOffset().y);
        result["contentSize"] = pair(scroll->contentSize().width, scroll->contentSize().height);
        // The inset order is [top, left, bottom, right].
        result["contentInset"] = {inset.top, inset.left, inset.bottom, inset.right};
    }
    if (auto* table = dynamic_cast<const UITableView*>(view)) {
        json rows = json::array();
        const auto selected = table->indexPathForSelectedRow();
        // Only section 0 is listed, and its row count is asked again on each pass.
        for (std::int64_t row = 0; row < table->numberOfRowsInSection(0); ++row) {
            // A row without a cell still keeps its place in the list, as null.
            const Ref<UITableViewCell> cell = table->cellForRowAtIndexPath({0, row});
            json entry = describeView(cell.get());
            if (cell) {
                entry["zPosition"] = cell->layer().zPosition;
                // A row is selected when the table has a selected path whose row equals this one.
                entry["selected"] = selected && selected->row() == row;
                entry["backgroundColor"] = color(cell->backgroundColor());
                // The row's own icon view, beside its content view, holds the badge label.
                const auto* icon = firstSubview<UIImageView>(*cell);
                entry["icon"] = describeView(icon);
                // The badge is the first label inside the row's icon view. Without an icon view,
                // no badge is looked for.
                entry["badge"] = describeView(icon ? firstSubview<UILabel>(*icon) : nullptr);
            }
            rows.push_back(entry);
        }
        result["backgroundColor"] = color(table->backgroundColor());
        result["rows"] = rows;
    }
    if (auto* image = dynamic_cast<const UIImageView*>(view))
        result["image"] = image->image() ? json(image->image()->source()) : json();
    if (auto* label = dynamic_cast<const UILabel*>(view)) {
        result["text"] = label->text();
        result["fontSize"] = label->font() ? json(label->font()->pointSize) : json();
    }
    return result;
}

json describeSettings(platform::Phone& device) {
    const auto shown = SettingsScreenReader(device).screen();
    // When no Settings screen is showing, the whole entry is null.
    if (!shown) return nullptr;
    json rows = json::array();
    for (const auto& row : shown->page.rows) {
        rows.push_back({{"title", row.title}, {"kind", row.kind}, {"value", optionalString(row.value)}});
        // Only group rows carry a footer key.
        if (row.kind == "group") rows.back()["footer"] = optionalString(row.footer);
    }
    // The alert key is always present; it is null until a shown alert fills it.
    json result = {{"page",
                    {{"title", shown->page.title},
                     {"backTitle", optionalString(shown->page.backTitle)},
                     {"rightButton", optionalString(shown->page.rightButton)},
                     {"rows", rows}}},
                   {"alert", nullptr}};
    if (const auto& alert = shown->alert)
        result["alert"] = {{"title", alert->title},
                           {"message", alert->message},
                           {"actions", alert->actions},
                           {"text", optionalString(alert->text)}};
    return result;
}

// An object whose stored fields cannot be read back is marked "unreadable" in their place; an
// application whose store cannot be read at all is null.
json describeBackend(const world::EmbeddedServer& backend) {
    json applications = json::object();
    for (const auto& [application, classes] : backend.hostedObjects()) {
        if (!classes) {
            applications[application] = nullptr;
            continue;
        }
        // Keys are made only by push_back, so a class with no objects, or an application with no
        // classes, gets no key at all.
        for (const auto& [className, objects] : *classes)
            for (const auto& object : objects) {
                json described = {{"objectId", object.objectId}};
                // An object whose fields are unreadable keeps its id, so it still counts as an
                // object in the listing.
                if (object.fields.is_discarded()) described["unreadable"] = true;
                else described["fields"] = object.fields;
                applications[application][className].push_back(std::move(described));
            }
    }
    return applications;
}

json describePhone(platform::Phone& device, const world::EmbeddedServer& backend) {
    json result;
    // The device scheduler's current time.
    result["time"] = device.scheduler().now();
    platform::Process* springBoard = device.springBoard();
    // Without a SpringBoard process, or when SpringBoard has not loaded the overlay library,
    // window and provider are both null.
    const platform::LoadedLibrary* overlay =
        springBoard ? springBoard->library(tarnwick::kOverlayLibraryName) : nullptr;
    result["window"] =
        overlay ? describeWindow(overlay->exportedObject(tarnwick::kSharedWindowExport), *overlay) : json();
    result["provider"] =
        overlay ? describeProvider(overlay->exportedObject(tarnwick::kContextHostProviderExport)) : json();
    // These four are read whether or not SpringBoard is running.
    result["settings"] = describeSettings(device);
    result["network"] = device.isNetworkOn();
    result["openedURLs"] = device.openedURLs();
    result["backend"] = describeBackend(backend);
    result["springboard"] = springBoard ? describeSpringBoard(*springBoard) : json();
    return result;
}

}  // namespace sim
