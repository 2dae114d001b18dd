#pragma once

#include "entries/PickerDialog.h"

class CompetitionData;

// The event picker: the events of the active competition, or only the individual
// ones when FILTER_SINGLE is set before load(). JONGMOK_NAME follows the focused row.
class EventPicker : public PickerDialog
{
    Q_OBJECT

public:
    EventPicker(CompetitionData& competitionData, QWidget* parent = nullptr);

    bool FILTER_SINGLE = false;
    QString JONGMOK_NAME;

    void load() override;

protected:
    void focusedRowChanged(int row) override;

private:
    CompetitionData& m_data;
};
