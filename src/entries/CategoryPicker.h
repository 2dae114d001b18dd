#pragma once

#include "entries/PickerDialog.h"

class CompetitionData;

// The category picker: the categories of the event JONGMOK_ID, set before load().
// CATEGORY_NAME follows the focused row.
class CategoryPicker : public PickerDialog
{
    Q_OBJECT

public:
    CategoryPicker(CompetitionData& competitionData, QWidget* parent = nullptr);

    int JONGMOK_ID = 0;
    QString CATEGORY_NAME;

    void load() override;

protected:
    void focusedRowChanged(int row) override;

private:
    CompetitionData& m_data;
};
