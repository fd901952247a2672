#pragma once

#include <QtGlobal>

class CommNetworkScene;
class CoreScene;

// The pictures the screens build around the animated scenes, kept in one
// place so that the backdrop preview shows what the app shows.

// The main window: the canvas colour under the light network at 60 %, and a
// white-to-indigo sheen across the whole.
void composeWindowBackdrop(CommNetworkScene& scene);

// The sidebar: a dark vertical gradient with a warm glow in the top-leading
// corner, under the sidebar network at 40 %.
void composeSidebarBackdrop(CommNetworkScene& scene);

// The coming-soon hero: the style's background colour under the core, a fade
// back to that colour toward the bottom, clipped to a rounded rectangle.
void composeHeroBackdrop(CoreScene& scene, qreal cornerRadius);
