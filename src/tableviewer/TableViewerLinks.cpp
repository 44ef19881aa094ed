/*
 * Hands out one shared TableViewerLinks, created on first use.
 */
#include "tableviewer/TableViewerLinks.h"

TableViewerLinks& ViewerLinks() {
    static TableViewerLinks links;
    return links;
}
