#include "runtime/app/MainLoop.h"

#include "runtime/velin/VelinDraw.h"

void VelinDrawMain(TVelinDraw& draw, MainLoopHost& host)
{
    host.ResetGame();
    for (;;) {
        if (host.BattleTest() && host.CurrentScene() != SceneNumber::Battle) {
            host.CloseMainForm();
            return;
        }
        uint8_t scene = host.CurrentScene();
        host.CountFrame();
        host.UpdateInput();
        if (MainLoopScene* current = host.Scene(scene)) {
            current->Update();
        }
        // A switch costs no frame time: the new scene runs at once.
        if (host.CurrentScene() != scene) {
            continue;
        }
        // Updates are never skipped, only drawing, until the lag is below half the maximum.
        MainLoopScene* current = host.Scene(scene);
        bool drawIt = draw.GetLag() < draw.MaxLag() / 2 ||
                      (scene == SceneNumber::Field && current != nullptr && current->MustDraw());
        if (drawIt) {
            if (current != nullptr) {
                current->Draw(draw.Board());
            }
            draw.Present();
        }
        draw.WaitFrame();
    }
}
