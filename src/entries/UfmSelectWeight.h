#pragma once

#include "entries/PickerDialog.h"

class TDataModule1;

// The weight-class picker: the weight classes of the category CATEGORY_ID, set
// before load().
class TfmSelectWeight : public PickerDialog
{
    Q_OBJECT

public:
    TfmSelectWeight(TDataModule1& dataModule, QWidget* parent = nullptr);

    int CATEGORY_ID = 0;

    void load() override;

private:
    TDataModule1& m_dataModule;
};
