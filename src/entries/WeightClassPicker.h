#pragma once

#include "entries/PickerDialog.h"

class CompetitionData;

// The weight-class picker: the weight classes of the category CATEGORY_ID, set
// before load().
class WeightClassPicker : public PickerDialog
{
    Q_OBJECT

public:
    WeightClassPicker(CompetitionData& competitionData, QWidget* parent = nullptr);

    int CATEGORY_ID = 0;

    void load() override;

private:
    CompetitionData& m_data;
};
