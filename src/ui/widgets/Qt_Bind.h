// Binding Qt widgets to the logic's controls: the state copied in, the user's changes passed back.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <vector>

#include "common/UComon_Ui.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTreeWidget;
class QWidget;

// Copies the logic's state of one control into its widget. Each call sets only what differs, so refreshing
// after every event keeps an edit's cursor and a list's popup undisturbed.
void Sync_Common(QWidget* w, const TControl& c);   // hint as tooltip, enabled, visible
void Sync_Geometry(QWidget* w, const TControl& c); // the position and the size, each where the state gives it
void Sync_Label(QLabel* w, const TControl& c);
void Sync_Button(QAbstractButton* w, const TControl& c);
void Sync_Check(QCheckBox* w, const TControl& c);
void Sync_Combo(QComboBox* w, const TControl& c);
void Sync_Edit(QLineEdit* w, const TControl& c);
void Sync_List(QListWidget* w, const TControl& c);  // items and the selected line
// A list with columns: the column titles, the rows' texts, and the line c selects.
struct TTable_Texts {
    std::vector<std::string> Titles;
    std::vector<std::vector<std::string>> Rows;
};
void Sync_Table(QTreeWidget* w, const TControl& c, const TTable_Texts& texts);
void Sync_Tab(QTabWidget* tabs, int index, const TControl& c); // tab caption, hint, enabled, visible
void Sync_Caption(QWidget* window, const TForm& f);             // the window caption

// The widgets of one window, each with the logic's state it shows, both ways. Refresh copies every state into
// its widget; where the state gives no position or size, the widget keeps what the window gave it (labels and
// check boxes without a size fit their text). A user's change of a control writes its state and runs the
// handler given, or hands the new value to a handler that takes it and writes the state itself; after every
// such change After_Change runs (by default Refresh).
class TBindings {
public:
    using THandler = std::function<void()>;
    TBindings() = default;
    TBindings(const TBindings&) = delete;  // its widgets' connections hold its address
    TBindings& operator=(const TBindings&) = delete;
    // Text: the label fits its text unless the state gives a size; Keep: it keeps the size the window gave it.
    enum class TFit { Keep, Text };
    void Label(QLabel* w, const TControl& c, TFit fit = TFit::Text);
    void Button(QAbstractButton* w, const TControl& c, THandler click = {});
    void Check(QCheckBox* w, TControl& c, THandler click = {});
    void Check(QCheckBox* w, const TControl& c, std::function<void(bool)> take);
    void Combo(QComboBox* w, TControl& c, THandler change = {});
    void Combo(QComboBox* w, const TControl& c, std::function<void(int)> take);
    void Edit(QLineEdit* w, TControl& c, THandler change = {});
    // The logic takes the new text with the part of it that was typed (where the logic changes the text, the
    // cursor stays behind what it kept of the typing).
    void Edit(QLineEdit* w, const TControl& c, std::function<void(const TEdit_Change&)> take);
    void List(QListWidget* w, TControl& c, THandler click = {}, THandler dbl_click = {});
    // texts gives the titles and rows each refresh; c holds the selected line.
    void Table(QTreeWidget* w, TControl& c, std::function<TTable_Texts()> texts, THandler click = {}, THandler dbl_click = {});
    void Plain(QWidget* w, const TControl& c) { Add(w, c, TKind::Plain); }  // panels, shapes, pictures
    void Refresh() const;
    // The widget that shows c, or nullptr.
    QWidget* Widget_Of(const TControl* c) const;
    // Runs after every change a user made: the window refreshes (and closes, where its logic says so).
    THandler After_Change;
    // Runs handler (when given) as a user's change, then After_Change.
    void Run(const THandler& handler) const;

private:
    enum class TKind { Label, Button, Check, Combo, Edit, List, Table, Plain };
    struct TBound {
        QWidget* Widget;
        const TControl* Control;
        TKind Kind;
        TFit Fit;
        std::function<TTable_Texts()> Table_Texts = {};
    };
    void Add(QWidget* w, const TControl& c, TKind kind, TFit fit = TFit::Keep) { bound_.push_back({w, &c, kind, fit}); }
    // The user chose line row of a list: by a click (which a refresh moving to the same line is not) or twice.
    enum class TChoice { Click, Double_Click };
    void Choose(TControl& c, int row, const THandler& handler, TChoice choice) const;
    std::vector<TBound> bound_;
};
