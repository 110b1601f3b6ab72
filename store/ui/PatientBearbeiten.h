#pragma once
// The edit-patient panel: changes the master data of the chosen patient in place. The ID of an
// existing patient cannot be changed.
#include "basis/core/Records.h"
#include "store/ui/PatientFormular.h"

class QLabel;

class TForm_PatientBearbeiten : public TPatient_Formular {
    Q_OBJECT
public:
    explicit TForm_PatientBearbeiten(QWidget* parent = nullptr);

    // The patient's record index in the database, set by the search panel before the run.
    int Tag = -1;

    // Shows the stored record of the patient at `index` for editing. Its ID is kept byte for byte by
    // the save, whatever the field shows.
    void Patient_Setzen(const Definition::Patient_Satz& gespeichert, int index);

    // Empty: the patient can be edited. Otherwise the fields and the save button are disabled and the
    // panel shows the reason.
    void Nur_Lesen_Setzen(const QString& grund);

    QLabel* Label_Nur_Lesen;

protected:
    QString Status_Text() const override;
    QString ID_Eingabe() const override;
    void ID_Eintragen(Definition::Patient_Satz& p, const QString& id_text) override;
    Datenbank::Patient_Stelle Speichern(const Definition::Patient_Satz& p,
                                        std::vector<Definition::Patient_Satz>& liste) override;

private:
    Definition::Patient_Satz gespeichert_;
};
