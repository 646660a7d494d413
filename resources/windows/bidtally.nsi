; The Windows installer of Bidtally, made by Debian's makensis (the target windows_packages of a Windows build):
;   makensis -DSETTINGS=bidtally-settings.nsh -DEXE=bidtally.exe -DCONSOLE_EXE=bidtally.com -DLICENSE=LICENSE.txt \
;            -DICON=bidtally.ico -DOUTFILE=Bidtally-1.1.0-setup.exe bidtally.nsi
; SETTINGS is written by cmake/WindowsPackages.cmake from the project's version and build-time settings: VERSION,
; PUBLISHER, URL_INFO_ABOUT, HELP_LINK, CONTACT and QUIT_EVENT (the named event every running Bidtally holds).
; It installs for every user (Program Files, when the user may) or for the current user only, asked on its first
; page; /S installs silently, for every user where the user may (/AllUsers, /CurrentUser choose).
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

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\bidtally.exe"

!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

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
