/*
 * Registers the user-interface framework's classes with a runtime, with one classFor call per
 * class, including the cells, views, controllers, gesture recognisers and value classes such as
 * colours and fonts.
 */
#include "uikit/UIKitClasses.h"

#include "runtime/Runtime.h"
#include "uikit/UIApplication.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIColor.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITapticEngine.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace platform {

// Bases are listed before their subclasses: UIView comes before UIImageView and UILabel,
// UIScrollView before the table and collection views, and each view before its cell.
void registerUIKitClasses(Runtime& runtime) {
    runtime.classFor<UIApplication>();
    runtime.classFor<UIColor>();
    runtime.classFor<UIFont>();
    runtime.classFor<UIImage>();
    runtime.classFor<UIView>();
    runtime.classFor<UIImageView>();
    runtime.classFor<UILabel>();
    runtime.classFor<UIScrollView>();
    runtime.classFor<UITableView>();
    runtime.classFor<UITableViewCell>();
    runtime.classFor<UICollectionView>();
    runtime.classFor<UICollectionViewCell>();
    runtime.classFor<UIWindow>();
    runtime.classFor<UIViewController>();
    runtime.classFor<UIScreen>();
    runtime.classFor<UIDevice>();
    runtime.classFor<UITapticEngine>();
    runtime.classFor<UITapGestureRecognizer>();
    runtime.classFor<UISwipeGestureRecognizer>();
    runtime.classFor<UILongPressGestureRecognizer>();
    runtime.classFor<CAKeyframeAnimation>();
}

}  // namespace platform
