#pragma once
#include "common/UComon_Ui.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

// Copies the logic's state of one control into its widget. Each call sets only what differs, so refreshing
// after every event keeps an edit's cursor and a list's popup undisturbed.
void Sync_Common(QWidget* w, const TControl& c);   // hint as tooltip, enabled, visible
void Sync_Geometry(QWidget* w, const TControl& c); // position, and size when the state gives one
void Sync_Label(QLabel* w, const TControl& c);
void Sync_Button(QAbstractButton* w, const TControl& c);
void Sync_Check(QCheckBox* w, const TControl& c);
void Sync_Combo(QComboBox* w, const TControl& c);
void Sync_Edit(QLineEdit* w, const TControl& c);
void Sync_Tab(QTabWidget* tabs, int index, const TControl& c); // tab caption, hint, enabled, visible
void Sync_Caption(QWidget* window, const TForm& f);             // the window caption
