#pragma once
#include "engine/run/application_delegate.h"

// Prepares the view and the resources and runs the app's one scene.
class AppDelegate : public engine::ApplicationDelegate {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
