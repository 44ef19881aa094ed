/*
 * Hands out one MainWindowLinks, made on first use and shared by every caller.
 */
#include "mainwindow/MainWindowLinks.h"

MainWindowLinks& WindowLinks() {
    static MainWindowLinks links;
    return links;
}
