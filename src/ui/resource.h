/* The identifiers of the program's resources: the controls of the dialog
   ABOUTBOX and the string-table entries of the failure report. Plain macros,
   so that the resource script and the C++ code take them from this one
   place. */
#ifndef ZELVORA_UI_RESOURCE_H_
#define ZELVORA_UI_RESOURCE_H_

/* The dialog's controls. The "X" button has the platform's IDCANCEL (2). */
#define IDC_GO 25
#define IDC_CREDITS 60
/* The three field labels share the credits panel's identifier; without
   SS_NOTIFY they send no command. */
#define IDC_LABEL 60
#define IDC_SEX 323
#define IDC_BIRTHDATE 324
#define IDC_CODE 325

/* The failure report's texts. The memory-access entry holds the message of
   a fault at an address outside every module, which is never shown. */
#define IDS_ACCESS_VIOLATION_TEXT 65507
#define IDS_FAILURE_TEXT 65511
#define IDS_FAILURE_CAPTION 65512

#endif /* ZELVORA_UI_RESOURCE_H_ */
