#include "Panel/Application.h"
#include "ornframework/Application/MFCFrameworkApp.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return Orn::MFCFrameworkApp<LApplication>().Main();
}
