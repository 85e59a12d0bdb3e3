#pragma once
#include <memory>

#include "app/app_context.h"
#include "engine/run/application_delegate.h"

// Prepares the view and the resources, makes the app's services and runs the app's one scene
// over them. The services live as long as the delegate: it must outlive the scene.
class AppDelegate : public engine::ApplicationDelegate {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // The services of the launched app; null before the launch.
  AppContext* context() const { return context_.get(); }

 private:
  std::unique_ptr<AppContext> context_;
};
