#pragma once
// The edit-patient panel: changes the master data of the chosen patient in place. The ID of an
// existing patient cannot be changed.
#include "store/ui/PatientFormular.h"

class TForm_PatientBearbeiten : public TPatient_Formular {
    Q_OBJECT
public:
    explicit TForm_PatientBearbeiten(QWidget* parent = nullptr);

    // The patient's record index in the database, set by the search panel before the run.
    int Tag = -1;

protected:
    QString Status_Text() const override;
    void Speichern() override;
};
