// The frame cycle: passes, handles, matching and re-allocation.
#include "support/gl_test.h"
#include "support/scene_plotter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace liveplot;
using test::ScenePlotter;

// Handles pack an object's index and kind code together; for each of the seven kinds, index 0
// gives the bare code and index 1 adds 100. kind_of and index_of split a handle built from index 7
// back into the code and 7.
TEST(Handles, EncodeIndexAndKind) {
    const std::pair<ObjectKind, int> first[] = {{ObjectKind::Figure, 1}, {ObjectKind::Axes, 2}, {ObjectKind::Line, 3},
                                                {ObjectKind::Surface, 4}, {ObjectKind::Text, 5}, {ObjectKind::Layer, 6},
                                                {ObjectKind::Patch, 7}};
    for (const auto& [kind, code] : first) {
        EXPECT_EQ(handle_of(0, kind), code);
        EXPECT_EQ(handle_of(1, kind), 100 + code);
        EXPECT_EQ(kind_of(handle_of(7, kind)), code);
        EXPECT_EQ(index_of(handle_of(7, kind)), 7);
    }
}

// A new Plotter has no axes selected (-1), starts in the allocation pass and holds a 64-entry
// colormap. gca returns 0 before any axes exists.
TEST(Plotter, FreshObjectState) {
    Plotter p;
    EXPECT_EQ(p.selected_axes, -1);
    EXPECT_EQ(p.pointer_x, 100);
    EXPECT_EQ(p.mode, allocation_pass);
    EXPECT_EQ(p.cmap.size(), 64u);
    EXPECT_EQ(p.gca(), 0);  // no axes yet
}

// An empty scene still gets one figure (handle 1), one layer (6) under it, and two axes (2 and
// 102, so indexes 0 and 1) under that layer. The first display runs the scene once per pass; a
// later display runs it only once, because the lists already match.
TEST(FrameCycle, EmptySceneGetsBuiltInFigureLayerAndTwoAxes) {
    ScenePlotter p;
    p.reshape(400, 300);
    p.display();
    ASSERT_EQ(p.figure_list.size(), 1u);
    ASSERT_EQ(p.layer_list.size(), 1u);
    ASSERT_EQ(p.axes_list.size(), 2u);
    EXPECT_EQ(p.figure_list[0].handle, 1);
    EXPECT_EQ(p.layer_list[0].handle, 6);
    EXPECT_EQ(p.figure_list[0].children, std::vector<int>{6});
    EXPECT_EQ(p.layer_list[0].children, (std::vector<int>{2, 102}));
    EXPECT_EQ(p.scene_calls, 2);  // allocation + configuration
    EXPECT_EQ(p.mode, configuration_pass);
    p.display();
    EXPECT_EQ(p.scene_calls, 3);  // steady redraw: one configuration pass
}

TEST(FrameCycle, SceneThatGainsACallReallocatesWithinOneDisplay) {
    ScenePlotter p;
    p.reshape(400, 300);
    p.script = [](ScenePlotter& s) {
        s.axes();
        // scene_calls is already counted for the current run, so the first run adds one axes and
        // every later run adds two. That makes the first configuration pass disagree with the
        // allocation before it.
        if (s.scene_calls >= 2) s.axes();
    };
    p.display();
    // allocation (1 axes), configuration (2: mismatch), allocation, configuration (match)
    EXPECT_EQ(p.scene_calls, 4);
    EXPECT_EQ(p.axes_list.size(), 4u);
    EXPECT_EQ(p.mode, configuration_pass);
}

// The script adds as many axes as runs so far, so no configuration pass can match its allocation.
// display stops after two rebuilds of an allocation and configuration pair each. It still ends in
// the configuration pass.
TEST(FrameCycle, UnstableSceneStopsAfterTwoReallocations) {
    ScenePlotter p;
    p.reshape(400, 300);
    p.script = [](ScenePlotter& s) {
        for (int i = 0; i < s.scene_calls; ++i) s.axes();  // a different count every call
    };
    p.display();
    EXPECT_EQ(p.scene_calls, 1 + 1 + 2 * 2);  // first allocation + configuration, then two rebuilds
    EXPECT_EQ(p.mode, configuration_pass);
}

// Every kind, and a scene that gains a line on its second run, so that the first redraw
// rebuilds what the level lets it clear.
TEST(FrameCycle, AnyLevelKeepsASteadySceneTheSameSize) {
    // figures, layers, axes, lines, surfaces, patches, texts; children of the figure, of the
    // scene's layer and of every axes together
    using Sizes = std::array<std::size_t, 10>;
    // Counts are taken from the lists and from the children vectors. at() on figure 0 and layer 1
    // throws rather than misreads if the layer list came out short.
    const auto sizes = [](const Plotter& p) {
        std::size_t axes_children = 0;
        for (const Axes& a : p.axes_list) axes_children += a.children.size();
        return Sizes{p.figure_list.size(), p.layer_list.size(), p.axes_list.size(), p.line_list.size(),
                     p.surface_list.size(), p.patch_list.size(), p.text_list.size(),
                     p.figure_list.at(0).children.size(), p.layer_list.at(1).children.size(), axes_children};
    };
    // The figure's two children are the built-in layer and "data". The five axes children are the
    // two lines, the surface, the patch and the text.
    const Sizes expected{1, 2, 4, 2, 1, 1, 1, 2, 2, 5};
    // Each rebuild level from 0 to 4 must leave the same sizes after every redraw. So whatever a
    // level lets a rebuild keep may not add duplicates.
    for (const int level : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(level);
        ScenePlotter p([](ScenePlotter& s) {
            s.layer("data", 1);
            s.subplot(2, 1, 1);
            s.plot(Sequence{1, 2}, Sequence{3, 4});
            // The second plot appears only from the scene's second run. As a result, the first
            // display's configuration pass finds one line too many and rebuilds once; later
            // redraws match.
            if (s.scene_calls > 1) s.plot(Sequence{1, 2}, Sequence{5, 6});
            s.surface(Matrix{{1, 2}, {3, 4}});
            s.patch(Matrix{{0, 1, 1}}, Matrix{{0, 0, 1}});
            s.text(1, 1, "note");
        });
        p.level = level;
        for (int redraw = 0; redraw < 4; ++redraw) {
            p.display();
            EXPECT_EQ(sizes(p), expected) << "redraw " << redraw;
        }
        // The first display makes 4 scene runs: allocation, mismatching configuration, allocation,
        // matching configuration. Each of the three later redraws adds one run.
        EXPECT_EQ(p.scene_calls, 4 + 3);  // two passes of the first build, the rebuild, then one per redraw
        EXPECT_EQ(p.line_list.at(1).y_data, (Sequence{5, 6}));
        EXPECT_EQ(p.axes_list.at(3).data_y_max, 6);  // ranges rebuilt, not accumulated
    }
}

// The script adds one more patch on every run. Yet the second display runs the scene exactly once,
// so a changed patch count alone does not start a reallocation.
TEST(FrameCycle, PatchCountChangesDoNotReallocate) {
    ScenePlotter p;
    p.reshape(400, 300);
    p.script = [](ScenePlotter& s) {
        for (int i = 0; i < s.scene_calls; ++i) s.patch();
    };
    p.display();
    const int calls = p.scene_calls;
    p.display();
    EXPECT_EQ(p.scene_calls, calls + 1);
}

// With debug set, each pass prints a banner and one line per object it visits. The expected lines
// are searched in order, so other output may sit between them.
TEST(FrameCycle, DebugTraceOrderOfFirstRedraw) {
    ScenePlotter p;
    p.reshape(400, 300);
    p.debug = 1;
    testing::internal::CaptureStdout();
    p.display();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::vector<std::string> expected = {
        "============================= allocation ...\n",
        "mode: 0 handle:    1 Figure\n",
        "mode: 0 handle:    6 Layer\n",
        "mode: 0 handle:    2 Axes \n",
        "mode: 0 handle:  102 Axes \n",
        "done\n",
        "============================= configulation ...\n",
        "mode: 1 handle:    1 Figure\n",
        "done\n",
        "============================= display ...\n",
        "mode: 2 handle:    1 Figure\n",
        "mode: 2 handle:    6 Layer (  ) \n",
        " done \n",
    };
    std::size_t at = 0;
    for (const std::string& line : expected) {
        const std::size_t found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing in order: " << line << "in:\n" << out;
        // The next search starts after the end of this match, which enforces the order and keeps a
        // repeated line from matching the same text twice.
        at = found + line.size();
    }
}

// layer("extra", 0) returns handle 106 (index 1, layer kind) and makes a new axes, 202, current.
// That axes copies the layer's hidden flag.
TEST(Layers, NamedHiddenLayerKeepsMenuToggleAcrossPasses) {
    ScenePlotter p;
    p.reshape(400, 300);
    int handle = 0;
    p.script = [&](ScenePlotter& s) {
        handle = s.layer("extra", 0);
        EXPECT_EQ(s.gco(), 202);  // the axes created with the layer
    };
    p.display();
    EXPECT_EQ(handle, 106);
    ASSERT_EQ(p.layer_list.size(), 2u);
    EXPECT_EQ(p.layer_list[1].visible, 0);
    EXPECT_EQ(p.layer_list[1].name, "extra");
    EXPECT_EQ(p.axes_list[2].visible, 0);  // axes copy the layer's flag
    p.layer_list[1].visible = 1;           // as the layer menu would
    // The next display reruns the script, which again passes 0. The flag set between displays
    // still survives, and the layer's axes follow it.
    p.display();
    EXPECT_EQ(p.layer_list[1].visible, 1);
    EXPECT_EQ(p.axes_list[2].visible, 1);
}
