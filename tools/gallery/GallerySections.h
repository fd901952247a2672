/*
 * Declares the functions that fill a GalleryPage section by section, called one after another by
 * the gallery's main(); taking the page by reference lets a forward declaration suffice here.
 */
#pragma once

class GalleryPage;

void addBrandSection(GalleryPage& page);
void addSymbolSection(GalleryPage& page);
void addFormatterSection(GalleryPage& page);
void addToastSection(GalleryPage& page);
void addFormFieldSection(GalleryPage& page);
void addMessageSection(GalleryPage& page);
void addSheetSection(GalleryPage& page);
void addPillsSection(GalleryPage& page);
void addFileSection(GalleryPage& page);
void addCopySection(GalleryPage& page);
void addDeliveryStatusSection(GalleryPage& page);
void addFlowSection(GalleryPage& page);
void addPanelSection(GalleryPage& page);
void addListSection(GalleryPage& page);
