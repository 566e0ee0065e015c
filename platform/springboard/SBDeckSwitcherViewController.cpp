#include "springboard/SBDeckSwitcherViewController.h"

#include "springboard/SBAppSwitcherModel.h"

namespace {
void callCompletion(const std::function<void()>& completion) {
    if (completion) completion();
}
}  // namespace

void SBDeckSwitcherViewController::registerMethods(platform::ObjCClass& cls) {
    for (const Appearance* message : {&kViewWillAppear, &kViewDidAppear, &kViewDidDisappear})
        message->define(cls, [](SBDeckSwitcherViewController&, bool) {});
    kAnimateDismissalToDisplayItemForTransitionRequestWithCompletion.define(
        cls, [](SBDeckSwitcherViewController&, Ref<SBDisplayItem>, Ref<NSObject>,
                std::function<void()> completion) { callCompletion(completion); });
    kRemoveDisplayItemForReasonCompletion.define(
        cls, [](SBDeckSwitcherViewController&, Ref<SBDisplayItem>, std::int64_t,
                std::function<void()> completion) { callCompletion(completion); });
}
