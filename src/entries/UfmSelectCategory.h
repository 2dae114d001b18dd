#pragma once

#include "entries/PickerDialog.h"

class TDataModule1;

// The category picker: the categories of the event JONGMOK_ID, set before load().
// CATEGORY_NAME follows the focused row.
class TfmSelectCategory : public PickerDialog
{
    Q_OBJECT

public:
    TfmSelectCategory(TDataModule1& dataModule, QWidget* parent = nullptr);

    int JONGMOK_ID = 0;
    QString CATEGORY_NAME;

    void load() override;

protected:
    void focusedRowChanged(int row) override;

private:
    TDataModule1& m_dataModule;
};
