#pragma once

#include "entries/PickerDialog.h"

class TDataModule1;

// The event picker: the events of the active competition, or only the individual
// ones when FILTER_SINGLE is set before load(). JONGMOK_NAME follows the focused row.
class TfmSelectJongmok : public PickerDialog
{
    Q_OBJECT

public:
    TfmSelectJongmok(TDataModule1& dataModule, QWidget* parent = nullptr);

    bool FILTER_SINGLE = false;
    QString JONGMOK_NAME;

    void load() override;

protected:
    void focusedRowChanged(int row) override;

private:
    TDataModule1& m_dataModule;
};
