; The Windows installer of Bidtally, made by Debian's makensis (the target windows_packages of a Windows build):
;   makensis -DSETTINGS=bidtally-settings.nsh -DEXE=bidtally.exe -DCONSOLE_EXE=bidtally.com -DLICENSE=LICENSE.txt \
;            -DICON=bidtally.ico -DPICTURES=resources/windows -DOUTFILE=Bidtally-<version>-setup.exe bidtally.nsi
; PICTURES is the folder of the Welcome and Finish pages' pictures (wizard-*.bmp, made by scripts/make-artwork.sh).
; SETTINGS is written by cmake/WindowsPackages.cmake from the project's version and build-time settings: VERSION,
; PUBLISHER, URL_INFO_ABOUT, HELP_LINK, CONTACT and QUIT_EVENT (the named event every running Bidtally holds).
; It installs for every user (Program Files, when the user may) or for the current user only, asked on a page of
; its own; /S installs silently, for every user where the user may (/AllUsers, /CurrentUser choose).
; Before it writes or removes a file, it makes sure that no Bidtally runs: it asks the player to close it
; (Retry / Cancel), or under /S asks the program itself to end and fails with exit code 2 if it does not. An
; earlier install, for every user or for this one, is removed first by its own uninstaller, so that one entry
; and one shortcut remain. The uninstaller removes exactly what the installer made: three files (the program, its
; console launcher bidtally.com and the licence) and itself, the
; folder if nothing else is in it (and the user's programs folder, if empty), the Start menu shortcut and the
; uninstall key; a file it cannot remove stops it, with everything left in place and the entry kept.
; The uninstall commands of the entry run the uninstaller in its folder (_?=), so that whoever starts one and
; waits for it (Apps & features, winget, a script) waits for the removal itself and has its outcome as the exit
; code: 0 when everything is removed; 2 when a running Bidtally or the player's Cancel stopped it, with nothing
; changed; 1 when the player left its first page with Cancel.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; A file that cannot be written stops the installation (Retry / Cancel; under /S: exit code 2) instead of being
; skipped, as NSIS would otherwise do under /S.
AllowSkipFiles off

!include "${SETTINGS}"

!define APP_NAME "Bidtally"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Bidtally"
; OpenEventW's rights: SYNCHRONIZE | EVENT_MODIFY_STATE.
!define QUIT_EVENT_ACCESS 0x00100002
; How long /S waits for a running Bidtally to end: 80 times 250 ms.
!define QUIT_WAIT_STEPS 80
; For un.ReleaseOwnFile: CreateFileW's and GetFileType's constants, and how many handle values it looks at.
!define /ifndef FILE_READ_ATTRIBUTES 0x80
!define /ifndef FILE_SHARE_READ_WRITE_DELETE 7
!define /ifndef OPEN_EXISTING 3
!define /ifndef FILE_TYPE_DISK 1
!define OWN_HANDLES_SEARCHED 1024

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${APP_NAME}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

Name "${APP_NAME}"
OutFile "${OUTFILE}"
BrandingText "${APP_NAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${APP_NAME}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${APP_NAME} ${VERSION} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Copyright (c) The Bidtally developers. MIT License."

; Drawn at the screen's own scale: the dialogs grow with the dialog font and the picture is shown pixel for pixel
; (WizardPicture), where Windows would otherwise enlarge the whole window as a picture, blurred.
ManifestDPIAware true

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The picture of the Welcome and Finish pages: NSIS stretches this one, the largest, to the page's picture where
; none is drawn for the screen's scale (WizardPicture).
!define MUI_WELCOMEFINISHPAGE_BITMAP "${PICTURES}/wizard-192.bmp"

; The pages' texts, each line well inside its box: Windows wraps a line that comes close to the box's edge only
; after it has drawn it past the edge with the bitmap MS Sans Serif, and the end is cut off. Every choice has an
; access key of its own on its page.
!define MUI_WELCOMEPAGE_TEXT "Setup will install ${APP_NAME} ${VERSION} on this computer.$\r$\n$\r$\n\
    ${APP_NAME} lists the Vorn Duruvi versions,$\r$\nand tallies game scores.$\r$\n$\r$\nClick Next to continue."
!define MUI_PAGE_CUSTOMFUNCTION_SHOW WelcomePageShown
!insertmacro MUI_PAGE_WELCOME
!define MUI_LICENSEPAGE_TEXT_BOTTOM "If you accept the terms of the agreement, click I Agree to continue.$\r$\n\
    You must accept the agreement to install ${APP_NAME}."
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!define MULTIUSER_INSTALLMODEPAGE_TEXT_TOP "Choose whether to install ${APP_NAME} for all users of this computer$\r$\n\
    or only for yourself. Click Next to continue."
!define MULTIUSER_INSTALLMODEPAGE_TEXT_ALLUSERS "Install for &anyone using this computer"
!define MULTIUSER_INSTALLMODEPAGE_TEXT_CURRENTUSER "Install &just for me"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!define MUI_DIRECTORYPAGE_TEXT_TOP "Setup will install ${APP_NAME} in the folder below. To install it$\r$\n\
    elsewhere, click Browse and choose another folder.$\r$\nClick Install to start the installation."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\bidtally.exe"
!define MUI_FINISHPAGE_RUN_TEXT "&Run ${APP_NAME}"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishPageShown
!insertmacro MUI_PAGE_FINISH
!define MUI_UNCONFIRMPAGE_TEXT_TOP "${APP_NAME} will be uninstalled from the folder below.$\r$\n\
    Click Uninstall to start the uninstallation."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; ------------------------------------------------------------------------------------ the pages' picture
; The picture of the Welcome and Finish pages drawn for the screen's scale, shown pixel for pixel: for screens of
; 96, 120, 144 and 192 dots per inch, 164, 219, 246 and 328 pixels wide. The page's picture box is 109 x 193 units
; of the dialog font, which Windows rounds to pixels: a picture as wide as the box or up to WIZARD_PICTURE_SLACK
; pixels wider, and at least as high, fits it; it is cut to the box's size at the right and the bottom, where it
; is plain green (a picture box stretches a larger bitmap on some systems and cuts it off on others). For a box
; that none fits, NSIS's stretched picture stays.
!define WIZARD_PICTURE_SLACK 3
!define /ifndef SRCCOPY 0x00CC0020

; Puts the fitting picture into the picture box BOX; BITMAP is the variable holding the box's bitmap, which the
; page frees when it closes: the one it replaces is freed here.
!macro WIZARD_PICTURE BOX BITMAP
    Push ${BOX}
    Call WizardPicture
    Pop $R0
    ${If} $R0 P<> 0
        ${NSD_FreeImage} ${BITMAP}
        StrCpy ${BITMAP} $R0
    ${EndIf}
!macroend

; Within WizardPicture (the box's width and height in $2 and $3): the picture for DPI, WIDTH x HEIGHT pixels,
; loaded as it is into $4 if it fits the box and none did before.
!macro WIZARD_PICTURE_TRY DPI WIDTH HEIGHT
    !define /math _WIZARD_PICTURE_NARROWEST ${WIDTH} - ${WIZARD_PICTURE_SLACK}
    ${If} $4 P= 0
    ${AndIf} $2 >= ${_WIZARD_PICTURE_NARROWEST}
    ${AndIf} $2 <= ${WIDTH}
    ${AndIf} $3 <= ${HEIGHT}
        File "/oname=$PLUGINSDIR\wizard-${DPI}.bmp" "${PICTURES}/wizard-${DPI}.bmp"
        System::Call 'user32::LoadImageW(p 0, w "$PLUGINSDIR\wizard-${DPI}.bmp", i ${IMAGE_BITMAP}, i 0, i 0, \
            i ${LR_LOADFROMFILE}) p .r4'
    ${EndIf}
    !undef _WIZARD_PICTURE_NARROWEST
!macroend

; Pops the box; pushes the bitmap it now shows, or 0 when it keeps its own.
Function WizardPicture
    System::Store "S"
    Pop $0
    System::Call 'user32::GetClientRect(p r0, @ r1)'
    System::Call '*$1(i, i, i .r2, i .r3)'
    StrCpy $4 0
    !insertmacro WIZARD_PICTURE_TRY 96 164 314
    !insertmacro WIZARD_PICTURE_TRY 120 219 419
    !insertmacro WIZARD_PICTURE_TRY 144 246 471
    !insertmacro WIZARD_PICTURE_TRY 192 328 628
    ${If} $4 P<> 0
        ; Its top left part of the box's size, copied into a bitmap of the screen's kind.
        System::Call 'user32::GetDC(p 0) p .r5'
        System::Call 'gdi32::CreateCompatibleDC(p r5) p .r6'
        System::Call 'gdi32::CreateCompatibleDC(p r5) p .r7'
        System::Call 'gdi32::CreateCompatibleBitmap(p r5, i r2, i r3) p .r8'
        System::Call 'user32::ReleaseDC(p 0, p r5)'
        System::Call 'gdi32::SelectObject(p r6, p r4) p .r5'
        System::Call 'gdi32::SelectObject(p r7, p r8) p .r9'
        System::Call 'gdi32::BitBlt(p r7, i 0, i 0, i r2, i r3, p r6, i 0, i 0, i ${SRCCOPY})'
        System::Call 'gdi32::SelectObject(p r6, p r5)'
        System::Call 'gdi32::SelectObject(p r7, p r9)'
        System::Call 'gdi32::DeleteDC(p r6)'
        System::Call 'gdi32::DeleteDC(p r7)'
        System::Call 'gdi32::DeleteObject(p r4)'
        StrCpy $4 $8
        SendMessage $0 ${STM_SETIMAGE} ${IMAGE_BITMAP} $4
    ${EndIf}
    Push $4
    System::Store "L"
FunctionEnd

Function WelcomePageShown
    !insertmacro WIZARD_PICTURE $mui.WelcomePage.Image $mui.WelcomePage.Image.Bitmap
FunctionEnd

Function FinishPageShown
    !insertmacro WIZARD_PICTURE $mui.FinishPage.Image $mui.FinishPage.Image.Bitmap
FunctionEnd

; ---------------------------------------------------------------------------------------- a running Bidtally
; For the installer and the uninstaller alike (NSIS wants the uninstaller's functions named un.*).
!macro RUNNING_FUNCTIONS UN
; $R9 = 1 while a Bidtally runs: one of this session holds the quit event open, or the exe at the path in $R8
; (if there is one) is in use, as a running exe is, whatever started it.
Function ${UN}FindRunning
    StrCpy $R9 0
    System::Call 'kernel32::OpenEventW(i ${QUIT_EVENT_ACCESS}, i 0, w "${QUIT_EVENT}") p .R7'
    ${If} $R7 != 0
        System::Call 'kernel32::CloseHandle(p R7)'
        StrCpy $R9 1
    ${ElseIf} $R8 != ""
    ${AndIf} ${FileExists} "$R8"
        ; Opened for writing, nothing written: only a file in use refuses.
        ClearErrors
        FileOpen $R7 "$R8" a
        ${If} ${Errors}
            StrCpy $R9 1
        ${Else}
            FileClose $R7
        ${EndIf}
    ${EndIf}
FunctionEnd

; Returns only when no Bidtally runs (the exe to watch in $R8); otherwise the player chose Cancel, or under /S
; the program did not end in time, and the run stops with exit code 2 before anything was changed.
Function ${UN}CloseRunning
    ${Do}
        Call ${UN}FindRunning
        ${If} $R9 == 0
            Return
        ${EndIf}
        ${IfNot} ${Silent}
            ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${APP_NAME} is running.$\r$\n$\r$\nClose ${APP_NAME} (File, Exit), then choose Retry. Cancel stops here; nothing has been changed." IDCANCEL`
                ${Break}
            ${EndIf}
        ${Else}
            ; Asked to end, the program quits as File, Exit does. The event resets itself with each copy that
            ; hears it, so it is set again until none runs.
            StrCpy $R6 0
            ${Do}
                System::Call 'kernel32::OpenEventW(i ${QUIT_EVENT_ACCESS}, i 0, w "${QUIT_EVENT}") p .R7'
                ${If} $R7 != 0
                    System::Call 'kernel32::SetEvent(p R7)'
                    System::Call 'kernel32::CloseHandle(p R7)'
                ${EndIf}
                Sleep 250
                Call ${UN}FindRunning
                ${If} $R9 == 0
                    Return
                ${EndIf}
                IntOp $R6 $R6 + 1
            ${LoopUntil} $R6 >= ${QUIT_WAIT_STEPS}
            ${Break}
        ${EndIf}
    ${Loop}
    SetErrorLevel 2
    Abort "${APP_NAME} is still running: nothing has been changed."
FunctionEnd
!macroend
!insertmacro RUNNING_FUNCTIONS ""
!insertmacro RUNNING_FUNCTIONS "un."

; ----------------------------------------------------------------------------------------- an earlier install
; Removes the install that the uninstall key under ROOT (HKLM: for every user; HKCU: for this one) names, with
; its own uninstaller run silently from its folder, and waits for it. Stops the run (exit code 2) if it cannot.
!macro REMOVE_EARLIER ROOT
    ReadRegStr $R0 ${ROOT} "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $R1 ${ROOT} "${UNINSTALL_KEY}" "UninstallString"
    ${If} $R1 != ""
    ${AndIf} $R0 != ""
        DetailPrint "Removing the earlier ${APP_NAME} in $R0"
        ClearErrors
        ; _?= keeps the uninstaller in its folder, so that ExecWait waits for the removal itself. The command is
        ; made here rather than taken from the entry: its UninstallString ends with _?= in this build and without
        ; it in earlier ones, and _?= must stand last. So an earlier uninstaller is run as this one is.
        !if "${ROOT}" == "HKLM"
            ExecWait '"$R0\uninstall.exe" /AllUsers /S _?=$R0' $R2
        !else
            ExecWait '"$R0\uninstall.exe" /CurrentUser /S _?=$R0' $R2
        !endif
        ${If} ${Errors}
        ${OrIf} $R2 != 0
            SetErrorLevel 2
            MessageBox MB_OK|MB_ICONSTOP "The ${APP_NAME} installed in $R0 could not be removed (it may take an administrator). Nothing else has been changed." /SD IDOK
            Abort "The earlier ${APP_NAME} in $R0 could not be removed."
        ${EndIf}
        ; Run in place, the uninstaller could not remove itself and its folder (nor, for one user, the folder of
        ; that user's programs, if it made it).
        Delete "$R0\uninstall.exe"
        RMDir "$R0"
        !if "${ROOT}" == "HKCU"
            RMDir "$R0\.."
        !endif
    ${EndIf}
!macroend

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Bidtally"
    ; Before anything is written: this install's exe and each earlier one's.
    StrCpy $R8 "$INSTDIR\bidtally.exe"
    Call CloseRunning
    ReadRegStr $R8 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R8 != ""
        StrCpy $R8 "$R8\bidtally.exe"
        Call CloseRunning
    ${EndIf}
    ReadRegStr $R8 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R8 != ""
        StrCpy $R8 "$R8\bidtally.exe"
        Call CloseRunning
    ${EndIf}
    !insertmacro REMOVE_EARLIER HKLM
    !insertmacro REMOVE_EARLIER HKCU

    SetOutPath "$INSTDIR"
    File "/oname=bidtally.exe" "${EXE}"
    File "/oname=bidtally.com" "${CONSOLE_EXE}"
    File "/oname=LICENSE.txt" "${LICENSE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\bidtally.exe" "" "$INSTDIR\bidtally.exe" 0 \
        SW_SHOWNORMAL "" "Lists the Vorn Duruvi versions, and tallies game scores"

    ; Apps & features (and Programs and Features) list it from here; SHCTX is HKLM for every user, HKCU for one.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${URL_INFO_ABOUT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "${HELP_LINK}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Contact" "${CONTACT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bidtally.exe,0"
    ; Run in its folder (_?=, last and unquoted, as NSIS reads it), the uninstaller's exit code is its outcome.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
        '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode _?=$INSTDIR'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
        '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S _?=$INSTDIR'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallMode" "$MultiUser.InstallMode"
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; NSIS reads its data from its own file while it runs, through a handle that shares the file for reading only:
; while that is open, the file can be neither deleted nor moved. At its last step the uninstaller has read all
; it needs, and closes its handles on that file (the disk files' handles that name it by the same full path; NSIS
; closes its own once more at the end, to no effect), so that it removes its file before it ends, and the exit
; code it ends with is the whole outcome.
Function un.ReleaseOwnFile
    ; The file's full name as Windows gives it back for a handle (\\?\C:\...), from a handle that asks for its
    ; attributes only, which the other handles' sharing allows.
    System::Call 'kernel32::CreateFileW(w "$EXEPATH", i ${FILE_READ_ATTRIBUTES}, \
        i ${FILE_SHARE_READ_WRITE_DELETE}, p 0, i ${OPEN_EXISTING}, i 0, p 0) p .R1'
    System::Call 'kernel32::GetFinalPathNameByHandleW(p R1, w .R2, i ${NSIS_MAX_STRLEN}, i 0) i .R3'
    System::Call 'kernel32::CloseHandle(p R1)'
    ${If} $R3 = 0
        Return
    ${EndIf}
    ; Handle values are multiples of 4; NSIS opens its file first thing, so its handle is among the first.
    ${For} $R1 1 ${OWN_HANDLES_SEARCHED}
        IntOp $R4 $R1 * 4
        ; Disk files only: asking a pipe's handle for its name may wait for the pipe.
        System::Call 'kernel32::GetFileType(p R4) i .R3'
        ${If} $R3 = ${FILE_TYPE_DISK}
            System::Call 'kernel32::GetFinalPathNameByHandleW(p R4, w .R5, i ${NSIS_MAX_STRLEN}, i 0) i .R3'
            ; == ignores case, as Windows does with file names.
            ${If} $R3 <> 0
            ${AndIf} $R5 == $R2
                System::Call 'kernel32::CloseHandle(p R4)'
            ${EndIf}
        ${EndIf}
    ${Next}
FunctionEnd

; Deletes one installed file; one that is there and cannot be deleted stops the uninstaller with exit code 2.
!macro REMOVE_FILE PATH
    ClearErrors
    Delete "${PATH}"
    ${If} ${Errors}
        SetErrorLevel 2
        MessageBox MB_OK|MB_ICONSTOP "${PATH} could not be removed. Close ${APP_NAME} and uninstall again." /SD IDOK
        Abort "${PATH} could not be removed: ${APP_NAME} is still installed."
    ${EndIf}
!macroend

Section "Uninstall"
    StrCpy $R8 "$INSTDIR\bidtally.exe"
    Call un.CloseRunning
    ; The program first: should it still be in use, the install stays whole, its entry with it.
    !insertmacro REMOVE_FILE "$INSTDIR\bidtally.exe"
    !insertmacro REMOVE_FILE "$INSTDIR\bidtally.com"
    !insertmacro REMOVE_FILE "$INSTDIR\LICENSE.txt"
    !insertmacro REMOVE_FILE "$SMPROGRAMS\${APP_NAME}.lnk"
    ; Not the current folder of this process, so that the folder can go.
    SetOutPath "$TEMP"
    ; Run in its folder, the uninstaller removes its own file last, with nothing left to read from it.
    Call un.ReleaseOwnFile
    Delete "$INSTDIR\uninstall.exe"
    ${If} ${FileExists} "$INSTDIR\uninstall.exe"
        ; Windows deletes no running program's file, but moves one: into the temporary folder, deleted there at
        ; the next start (NSIS's Library.nsh does the same with a library in use, and the copy of itself that an
        ; uninstaller started without _?= runs from stays there as well).
        GetTempFileName $R0
        Delete $R0
        Rename "$INSTDIR\uninstall.exe" $R0
        ${If} ${FileExists} "$INSTDIR\uninstall.exe"
            ; Not moved (the temporary folder on another drive): deleted where it is at the next start, and the
            ; folder with it if nothing else is in it.
            Delete $R0
            Delete /REBOOTOK "$INSTDIR\uninstall.exe"
            RMDir /REBOOTOK "$INSTDIR"
        ${Else}
            Delete /REBOOTOK $R0
        ${EndIf}
    ${EndIf}
    ; Only when empty: anything a user put there stays.
    RMDir "$INSTDIR"
    ; For one user the installer may have made the folder of that user's programs too (Windows makes it again
    ; when a program asks for it).
    ${If} $MultiUser.InstallMode == "CurrentUser"
        RMDir "$INSTDIR\.."
    ${EndIf}
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
